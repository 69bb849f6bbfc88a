#pragma once

// Stored strings are bytes. JSON holds UTF-8 only, so a string that is UTF-8 is written as a JSON
// string and any other as an object {"bytes": "..."}: printable ASCII as itself, a backslash
// doubled, every other byte as \xHH. Reading accepts both, so every byte comes back.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ondrel {

nlohmann::json TextToJson(std::string_view text);

// The bytes of a value written by TextToJson. Throws FormatError saying what is wrong.
std::string TextFromJson(const nlohmann::json& value);

}  // namespace ondrel
