#include "text_files.h"

#include <cctype>

#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace ondrel::tool {

nlohmann::json ReadJsonFile(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path.string());
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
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
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

namespace {

bool EndsWith(std::string_view name, std::string_view extension) {
    if (name.size() < extension.size()) return false;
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
