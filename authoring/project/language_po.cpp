/*
 * Writes a language's translations to a gettext PO file and reads one back into the language rows,
 * using libgettextpo for the format and iconv for charsets. Library errors reach a handler that
 * keeps the first message in a PoProblems, found through the thread-local current pointer that
 * each call sets around the library work. Fatal errors longjmp back to that call's setjmp. Export
 * writes a temporary file and commits it only when nothing was reported. Import converts messages
 * to UTF-8, matches them to rows by shown text and returns updated rows with counts.
 */
#include "project/language_po.h"

#include <gettext-po.h>
#include <iconv.h>

#include <cctype>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/po_escapes.h"
#include "ondrel/record_file.h"
#include "ondrel/utf8.h"

namespace ondrel::editor {

namespace {

// libgettextpo reports through a handler that must not return on a fatal error: the first
// problem is kept, and a fatal one jumps back to the call that started the work.
struct PoProblems {
    std::string first;
    bool fatal = false;
    std::jmp_buf back;
};
// Set only between the setjmp and the reset to null in ExportPo and ImportPo; Report dereferences
// it without a check.
thread_local PoProblems* current = nullptr;

std::string Where(const char* file, std::size_t line) {
    if (!file) return {};
    std::string where = file;
    // A line of -1 means the library has no line, so only the file is named: "file.po:12: " or
    // "file.po: ".
    if (line != static_cast<std::size_t>(-1)) where += ":" + std::to_string(line);
    return where + ": ";
}

void Report(int severity, po_message_t, const char* file, std::size_t line, std::size_t,
            int, const char* text) {
    // Warnings are dropped. Errors after the first are not kept, and they do not stop the library.
    if (severity == PO_SEVERITY_WARNING) return;
    if (current->first.empty()) current->first = Where(file, line) + (text ? text : "");
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        current->fatal = true;
        // A fatal handler must not return, so control goes back to the setjmp with 1 and that
        // library call is abandoned.
        std::longjmp(current->back, 1);
    }
}

void Report2(int severity, po_message_t m1, const char* f1, std::size_t l1, std::size_t c1,
             int ml1, const char* t1, po_message_t, const char*, std::size_t, std::size_t, int,
             const char*) {
    // Only the first of the two messages is reported.
    Report(severity, m1, f1, l1, c1, ml1, t1);
}

const po_xerror_handler kHandler = {Report, Report2};

struct FileFree {
    void operator()(po_file_t file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, FileFree>;

const char* const kHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Content-Transfer-Encoding: 8bit\n";

// The charset the file's header declares; UTF-8 when it declares none (or the template's
// placeholder).
std::string DeclaredCharset(po_file_t file) {
    const char* header = po_file_domain_header(file, nullptr);
    if (!header) return "UTF-8";
    char* type = po_header_field(header, "Content-Type");
    if (!type) return "UTF-8";
    std::string field = type;
    std::free(type);
    const std::size_t at = field.find("charset=");
    if (at == std::string::npos) return "UTF-8";
    std::string charset = field.substr(at + 8);
    // Example: "text/plain; charset=ISO-8859-1" gives ISO-8859-1. The value ends at the first
    // space, semicolon or tab.
    charset = charset.substr(0, charset.find_first_of(" ;\t"));
    // CHARSET is the template's untouched placeholder.
    return charset.empty() || charset == "CHARSET" ? "UTF-8" : charset;
}

// Converts the file's texts from its charset to UTF-8.
class ToUtf8 {
  public:
    explicit ToUtf8(const std::string& charset) : charset_(charset) {
        // UTF-8 input needs no converter. convert_ then stays at the -1 sentinel that iconv_open
        // returns on failure, which both the destructor and operator() test.
        if (!IsUtf8Name(charset)) {
            convert_ = iconv_open("UTF-8", charset.c_str());
            if (convert_ == reinterpret_cast<iconv_t>(-1))
                throw FormatError("charset " + charset + " cannot be converted to UTF-8");
        }
    }
    ~ToUtf8() {
        if (convert_ != reinterpret_cast<iconv_t>(-1)) iconv_close(convert_);
    }
    ToUtf8(const ToUtf8&) = delete;
    ToUtf8& operator=(const ToUtf8&) = delete;

    // The text in UTF-8, or nothing when it is not valid in the charset.
    std::optional<std::string> operator()(const std::string& text) const {
        if (convert_ == reinterpret_cast<iconv_t>(-1))
            return IsUtf8(text) ? std::optional(text) : std::nullopt;
        // Resets the converter's shift state so each text converts on its own.
        iconv(convert_, nullptr, nullptr, nullptr, nullptr);
        // Each input byte becomes at most four UTF-8 bytes, with room for the final flush: 10
        // input bytes get a 44-byte buffer.
        std::string out(text.size() * 4 + 4, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inleft = text.size();
        char* at = out.data();
        std::size_t outleft = out.size();
        // The second call flushes any pending shift state. Either call failing means the bytes are
        // invalid or incomplete in the charset.
        if (iconv(convert_, &in, &inleft, &at, &outleft) == static_cast<std::size_t>(-1) ||
            iconv(convert_, nullptr, nullptr, &at, &outleft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        // outleft is the unused tail, so this trims the buffer to the converted length.
        out.resize(out.size() - outleft);
        return out;
    }
    const std::string& charset() const { return charset_; }

  private:
    static bool IsUtf8Name(std::string name) {
        // Compared in upper case on a copy, so utf-8 and Utf8 both count.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return name == "UTF-8" || name == "UTF8";
    }
    std::string charset_;
    iconv_t convert_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace

void ExportPo(const std::vector<GameText>& texts, const std::vector<LanguageRow>& rows,
              int language, const std::string& path) {
    PoFile file(po_file_create());
    po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
    // The header is the entry with an empty msgid, and it declares the file's texts as UTF-8.
    po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, kHeader);
    po_message_insert(it, header);
    std::set<std::string> written;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string msgid = ShownText(rows[i].text);
        // Rows whose shown text is empty or already written are skipped, so each msgid appears
        // once, with the first such row's translation and place.
        if (msgid.empty() || !written.insert(msgid).second) continue;
        po_message_t message = po_message_create();
        po_message_set_msgid(message, msgid.c_str());
        po_message_set_msgstr(message, ShownText(rows[i].Translation(language)).c_str());
        // texts and rows are matched by index; rows beyond the end of texts get no file position.
        if (i < texts.size())
            po_message_add_filepos(message, ShownText(texts[i].where).c_str(), -1);
        po_message_insert(it, message);
    }
    po_message_iterator_free(it);

    std::filesystem::path target(path);
    const std::string temp = NewTempFileFor(target).string();
    PoProblems problems;
    current = &problems;
    // Written to a temporary file beside the target, so a failed write never leaves a partial PO
    // file at path.
    if (setjmp(problems.back) == 0) po_file_write(file.get(), temp.c_str(), &kHandler);
    current = nullptr;
    std::error_code ec;
    if (!problems.first.empty()) {
        std::filesystem::remove(temp, ec);
        throw IoError(path + ": " + problems.first);
    }
    CommitTempFile(temp, target);
}

PoImport ImportPo(std::vector<LanguageRow> rows, int language, const std::string& path,
                  PoImportOptions options) {
    if (!std::filesystem::is_regular_file(path)) throw IoError(path + ": no such file");
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    // NUL bytes are refused before the library parses the file.
    RefuseNulInPo(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                  path);
    PoProblems problems;
    current = &problems;
    PoFile file;
    // If a fatal error jumps back, file stays empty and problems.first holds the reason.
    if (setjmp(problems.back) == 0) file.reset(po_file_read(path.c_str(), &kHandler));
    current = nullptr;
    if (!problems.first.empty() || !file)
        throw FormatError(problems.first.empty() ? path + ": cannot be read" : problems.first);

    std::unique_ptr<ToUtf8> utf8;
    try {
        // A charset that iconv cannot open becomes a FormatError naming the file.
        utf8 = std::make_unique<ToUtf8>(DeclaredCharset(file.get()));
    } catch (const FormatError& e) {
        throw FormatError(path + ": " + e.what());
    }
    // Rows are found by their text as shown, which is what the file holds.
    std::multimap<std::string, std::size_t> rowsof;
    // A multimap, because several rows can show the same text; all of them receive the
    // translation.
    for (std::size_t i = 0; i < rows.size(); ++i) rowsof.emplace(ShownText(rows[i].text), i);

    PoImport result;
    po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
    try {
        for (po_message_t m = po_next_message(it); m; m = po_next_message(it)) {
            // Obsolete messages and the header entry, whose msgid is empty, carry no translation.
            if (po_message_is_obsolete(m) || *po_message_msgid(m) == '\0') continue;
            const std::optional<std::string> msgid = (*utf8)(po_message_msgid(m));
            const std::optional<std::string> msgstr = (*utf8)(po_message_msgstr(m));
            if (!msgid || !msgstr)
                throw FormatError(path + ": the message \"" + ShownText(po_message_msgid(m)) +
                                  "\" is not valid " + utf8->charset());
            // Fuzzy messages are counted and left out unless options.fuzzy accepts them.
            if (po_message_is_fuzzy(m) && !options.fuzzy) {
                ++result.fuzzy;
                continue;
            }
            // Checked before the row lookup, so even a message for an unknown text is refused when
            // it holds such characters.
            if (!StorableText(*msgstr))
                throw FormatError(path + ": the translation of \"" + *msgid +
                                  "\" holds a double quote or a line break, which languages.txt "
                                  "cannot store");
            const auto [first, last] = rowsof.equal_range(*msgid);
            if (first == last) {
                result.unknown.push_back(*msgid);
                continue;
            }
            // An empty msgstr still matched rows, so it is not listed as unknown, but it is
            // neither counted nor applied.
            if (msgstr->empty()) continue;  // untranslated: what the rows hold stays
            for (auto row = first; row != last; ++row) {
                LanguageRow& target = rows[row->second];
                target.SetTranslation(language, KeptText(*msgstr, target.Translation(language)));
            }
            // Counted once per message, however many rows it filled.
            ++result.translated;
        }
    } catch (...) {
        // The iterator is freed on any throw before the exception goes on; PoFile frees the file
        // itself.
        po_message_iterator_free(it);
        throw;
    }
    po_message_iterator_free(it);
    // rows came in by value, so the caller's rows change only when it takes result.rows.
    result.rows = std::move(rows);
    return result;
}

}  // namespace ondrel::editor
