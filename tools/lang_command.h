#pragma once

// `ondrel-tool lang`: languages.txt rebuilt from the game's texts, and one language as a PO file.

#include <ostream>
#include <string>
#include <vector>

namespace ondrel::tool {

int LangCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace ondrel::tool
