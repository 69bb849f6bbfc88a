#pragma once

// Names for new items: the kind word followed by the lowest number that gives a name not yet taken.

#include <string>
#include <string_view>
#include <vector>

namespace ondrel::editor {

std::string NumberedName(std::string_view kindword, const std::vector<std::string>& taken);

// The picture name for a file added to a picture set: the file name without folder and extension.
// Both '/' and '\' count as folder separators.
std::string PictureNameFromFile(std::string_view path);

}  // namespace ondrel::editor
