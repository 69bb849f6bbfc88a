/*
 * Reads and writes JSON files for the tool's folders and checks file and entry names. ReadJsonFile
 * parses with a callback that keeps one key set per open object and refuses a key repeated within
 * one object. WriteJsonFile turns the library's UTF-8 error into a FormatError naming the file.
 * EntryPath turns a backslash-separated entry name into a relative path and refuses any part that
 * is not a bare file name.
 */
#include "text_files.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace ondrel::tool {

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
    // The parser keeps the last of two values of one key; which one the author meant is not
    // for us to guess.
    std::vector<std::set<std::string>> keys;  // of each object being read
    // Each nested object gets its own set, so {"a":1,"b":{"a":2}} passes and {"a":1,"a":2} throws.
    // That FormatError is not a json exception, so it passes the catch below unchanged.
    const auto once = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) keys.emplace_back();
        if (event == Event::object_end) keys.pop_back();
        if (event == Event::key && !keys.back().insert(parsed.get<std::string>()).second)
            throw FormatError(path.string() + ": the key \"" + parsed.get<std::string>() +
                              "\" is given twice in one object");
        // Returning true keeps every parsed value in the result.
        return true;
    };
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end(), once);
    } catch (const nlohmann::json::exception& e) {  // also numbers past a double's range
        throw FormatError(path.string() + ": not JSON: " + e.what());
    }
}

void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& value) {
    std::string text;
    try {
        text = value.dump(2) + "\n";
    } catch (const nlohmann::json::type_error& e) {
        throw FormatError(path.string() + ": holds a text that is not UTF-8: " + e.what());
    }
    WriteFileBytes(path.string(),
                   std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

bool IsBareFileName(const std::string& name) {
    // The length 3 keeps the NUL in the set; a string built from the plain literal would stop
    // before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace {

bool EndsWith(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
    // Only the name is lowered, so extensions must be given in lower case; "PICS.DXG" matches
    // ".dxg".
    for (std::size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - extension.size() + i])) !=
            extension[i])
            return false;
    return true;
}

}  // namespace

bool IsPictureSetName(std::string_view name) {
    return EndsWith(name, ".dxg");
}

bool IsWaveSetName(std::string_view name) {
    return EndsWith(name, ".dxw");
}

std::filesystem::path EntryPath(const std::string& entry) {
    std::filesystem::path rel;
    std::size_t start = 0;
    while (true) {
        // For example, "art\pics.dxg" gives art/pics.dxg. A doubled, leading or trailing '\' makes
        // an empty part, which is refused, as is a part holding '/'.
        const std::size_t end = std::min(entry.find('\\', start), entry.size());
        const std::string part = entry.substr(start, end - start);
        if (!IsBareFileName(part))
            throw FormatError(entry + ": an entry name that cannot be a file below the folder");
        rel /= part;
        if (end == entry.size()) return rel;
        start = end + 1;
    }
}

}  // namespace ondrel::tool
