#pragma once

#include <filesystem>

namespace ondrel::demo {

// Writes the demo adventure, pictures, sounds, music and both languages, as a game package.
void MakeDemo(const std::filesystem::path& out);

}  // namespace ondrel::demo
