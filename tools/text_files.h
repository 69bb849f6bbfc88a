#pragma once

// JSON files for unpack and pack, and the file names they may use.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace ondrel::tool {

// Throws FormatError naming the file when it is not JSON or an object in it gives a key twice.
nlohmann::json ReadJsonFile(const std::filesystem::path& path);
// Two-space indents, keys in order, a line end at the end; texts stay UTF-8 (FormatError naming
// the file when a text is not UTF-8).
void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value);

// A name of a file inside its folder: not empty, not "." or "..", no '/', '\' or NUL.
bool IsBareFileName(const std::string& name);

// Entry names ending ".dxg" and ".dxw" (in any case).
bool IsPictureSetName(std::string_view name);
bool IsWaveSetName(std::string_view name);

// The entry's place below a folder: its '\'-separated parts as folders. Throws FormatError
// naming the entry when a part cannot be a file name.
std::filesystem::path EntryPath(const std::string& entry);

}  // namespace ondrel::tool
