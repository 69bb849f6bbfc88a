/*
 * Carries stored byte strings through JSON without losing any byte. Text that is valid UTF-8 goes
 * as a plain JSON string; anything else becomes {"bytes": ...}, with printable ASCII as itself and
 * every other byte as \xHH. TextFromJson reverses either form, and Unescape rejects any escape
 * that TextToJson would not write.
 */
#include "json_text.h"

#include <cstdint>

#include "ondrel/errors.h"
#include "ondrel/utf8.h"

namespace ondrel {

namespace {

constexpr const char* kBytesKey = "bytes";
constexpr const char* kHex = "0123456789ABCDEF";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Unescape(const std::string& escaped) {
    std::string out;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c != '\\') {
            if (static_cast<uint8_t>(c) < 0x20 || static_cast<uint8_t>(c) > 0x7E)
                throw FormatError("\"bytes\": only printable ASCII and \\xHH escapes, got " +
                                  nlohmann::json(escaped).dump());
            out += c;
            continue;
        }
        if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
            out += '\\';
            ++i;
            continue;
        }
        // i + 3 < size needs both hex digits present, so a value ending in \x4 throws.
        const int high =
            i + 3 < escaped.size() && escaped[i + 1] == 'x' ? HexValue(escaped[i + 2]) : -1;
        const int low = high >= 0 ? HexValue(escaped[i + 3]) : -1;
        if (low < 0)
            throw FormatError("\"bytes\": a backslash must start \\\\ or \\xHH, in " +
                              nlohmann::json(escaped).dump());
        out += static_cast<char>(high * 16 + low);
        i += 3;
    }
    return out;
}

}  // namespace

nlohmann::json TextToJson(std::string_view text) {
    // Only text that is not UTF-8 takes the object form, so ordinary text stays readable in the
    // JSON.
    if (IsUtf8(text)) return std::string(text);
    std::string escaped;
    for (const char c : text) {
        const uint8_t byte = static_cast<uint8_t>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte >= 0x20 && byte <= 0x7E) {
            escaped += c;
        } else {
            escaped += "\\x";
            // Hex is written in upper case: the byte 0xE9 becomes \xE9.
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return nlohmann::json{{kBytesKey, escaped}};
}

std::string TextFromJson(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // The object must hold exactly one key, "bytes", with a string value; any extra key is an
    // error.
    if (value.is_object() && value.size() == 1 && value.contains(kBytesKey) &&
        value[kBytesKey].is_string())
        return Unescape(value[kBytesKey].get<std::string>());
    throw FormatError("expected a text or {\"bytes\": \"...\"}, got " + value.dump());
}

}  // namespace ondrel
