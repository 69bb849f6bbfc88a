/*
 * Scans a gettext PO file for quoted strings that would hold a NUL once their escapes are read.
 * When it finds one, it throws a FormatError naming the file, the line and the message.
 * RefuseNulInPo walks the lines and keeps the current keyword across continuation lines. It also
 * gathers the raw msgid text so that errors can quote the message. QuotedHoldsNul reads the
 * escapes of one string.
 */
#include "ondrel/po_escapes.h"

#include <cctype>

#include "ondrel/errors.h"
#include "ondrel/utf8.h"

namespace ondrel {

namespace {

bool IsOctal(char c) {
    return c >= '0' && c <= '7';
}

// Where the quoted string starting at `at` holds a NUL, as gettext reads its escapes: three octal
// digits at most, hex digits as many as follow, each value cut to a byte. Its raw content (escapes
// as written) is added to `raw`.
bool QuotedHoldsNul(std::string_view line, std::size_t at, std::string& raw) {
    bool nul = false;
    for (std::size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
        raw += line[i];
        if (line[i] == '\0') nul = true;
        // A backslash at the end of the line has nothing after it and is kept as it is.
        if (line[i] != '\\' || i + 1 >= line.size()) continue;
        const char c = line[++i];
        raw += c;
        // The value starts at 1, so escapes such as \n or \" never count as NUL. Only octal and
        // hex escapes replace it.
        unsigned value = 1;
        if (IsOctal(c)) {
            value = static_cast<unsigned>(c - '0');
            // For example, "\0" gives 0 and "\101" gives 65. In "\1000" only "\100" is read, and
            // the last "0" stays a plain character.
            for (int n = 1; n < 3 && i + 1 < line.size() && IsOctal(line[i + 1]); ++n) {
                value = value * 8 + static_cast<unsigned>(line[++i] - '0');
                raw += line[i];
            }
        } else if (c == 'x' && i + 1 < line.size() &&
                   std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
            value = 0;
            while (i + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                const char d = line[++i];
                raw += d;
                value =
                    value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(d))
                                                           ? d - '0'
                                                           : std::tolower(d) - 'a' + 10);
                value &= 0xFFFFu;  // only the last byte counts; no overflow however many digits
            }
        }
        // For example, "\x100" gives 0x100, whose low byte of 0 counts as NUL, while "\x41" does
        // not.
        if ((value & 0xFFu) == 0) nul = true;
    }
    return nul;
}

}  // namespace

void RefuseNulInPo(std::string_view text, const std::string& file) {
    std::string keyword, msgid;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        const std::size_t first = line.find_first_not_of(" \t\r");
        // Blank and comment lines leave the keyword as it was, so a later string line still
        // belongs to the earlier keyword.
        if (first == std::string_view::npos || line[first] == '#') continue;
        line.remove_prefix(first);
        if (line.starts_with("msg")) {
            // The keyword runs to the first space, tab or quote, giving for example "msgstr[0]".
            keyword = std::string(line.substr(0, line.find_first_of(" \t\"")));
            // The msgid text restarts only at a msgid keyword. Its continuation lines then append
            // to it.
            if (keyword == "msgid") msgid.clear();
        }
        const std::size_t quote = line.find('"');
        // Quoted text before any msg keyword is ignored.
        if (quote == std::string_view::npos || keyword.empty()) continue;
        std::string raw;
        const bool nul = QuotedHoldsNul(line, quote, raw);
        if (keyword == "msgid") msgid += raw;
        if (!nul) continue;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        // msgstr and msgstr[n] are reported by their msgid. Other keywords are named in the
        // message along with the msgid, or with this string's raw text while msgid is empty.
        if (keyword.starts_with("msgstr"))
            throw FormatError(where + "the translation of \"" + ShownText(msgid) +
                              "\" holds a NUL, which would cut it short there");
        throw FormatError(where + "the message \"" + ShownText(msgid.empty() ? raw : msgid) +
                          "\" holds a NUL in its " + keyword + ", which would cut it short there");
    }
}

}  // namespace ondrel
