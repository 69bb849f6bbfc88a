/*
 * Writes one language of the game texts to a PO file through libgettextpo, and reads one back.
 * Both directions report errors through Report and Report2, which reach the thread-local current
 * pointer; that pointer is set just before the library call and cleared after it. A fatal error
 * longjmps back to the setjmp beside the call. Export writes to a temp file and commits it only
 * when no error was recorded. Import applies the non-fuzzy, non-obsolete messages to a copy of the
 * rows and counts the matches.
 */
#include "project/language_po.h"

#include <gettext-po.h>

#include <csetjmp>
#include <filesystem>
#include <map>
#include <memory>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"

namespace ondrel::editor {

namespace {

// libgettextpo reports through a handler that must not return on a fatal error: the first
// problem is kept, and a fatal one jumps back to the call that started the work.
struct PoProblems {
    std::string first;
    bool fatal = false;
    std::jmp_buf back;
};
// Report dereferences this pointer without a check, so it must be set around every library call
// that is given kHandler.
thread_local PoProblems* current = nullptr;

// Gives "file:line: ", leaves out the line when it is (size_t)-1, and gives nothing when there is
// no file name.
std::string Where(const char* file, std::size_t line) {
    if (!file) return {};
    std::string where = file;
    if (line != static_cast<std::size_t>(-1)) where += ":" + std::to_string(line);
    return where + ": ";
}

void Report(int severity, po_message_t, const char* file, std::size_t line, std::size_t,
            int, const char* text) {
    // Warnings are ignored. Only the first error's text is kept; later ones are dropped.
    if (severity == PO_SEVERITY_WARNING) return;
    if (current->first.empty()) current->first = Where(file, line) + (text ? text : "");
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        current->fatal = true;
        // The handler must not return on a fatal error, so it jumps instead. It lands at the
        // setjmp with value 1, which skips the rest of the library call.
        std::longjmp(current->back, 1);
    }
}

// For a report about two messages, only the first message's location and text are kept.
void Report2(int severity, po_message_t m1, const char* f1, std::size_t l1, std::size_t c1,
             int ml1, const char* t1, po_message_t, const char*, std::size_t, std::size_t, int,
             const char*) {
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

}  // namespace

void ExportPo(const std::vector<GameText>& texts, const std::vector<LanguageRow>& rows,
              int language, const std::string& path) {
    PoFile file(po_file_create());
    po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
    // The header entry has an empty msgid and declares UTF-8 with 8-bit transfer.
    po_message_t header = po_message_create();
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, kHeader);
    po_message_insert(it, header);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        po_message_t message = po_message_create();
        po_message_set_msgid(message, rows[i].text.c_str());
        po_message_set_msgstr(message, rows[i].Translation(language).c_str());
        // texts and rows are matched by index; a row beyond the end of texts gets no reference
        // comment.
        if (i < texts.size()) po_message_add_filepos(message, texts[i].where.c_str(), -1);
        po_message_insert(it, message);
    }
    po_message_iterator_free(it);

    std::filesystem::path target(path);
    const std::string temp = NewTempFileFor(target).string();
    PoProblems problems;
    current = &problems;
    // setjmp returns 0 on the direct call. After a fatal error it returns 1, the write is skipped,
    // and control falls through with problems.first set.
    if (setjmp(problems.back) == 0) po_file_write(file.get(), temp.c_str(), &kHandler);
    current = nullptr;
    std::error_code ec;
    // Any recorded error, fatal or not, deletes the temp file, so the target is never replaced by
    // a partly written file.
    if (!problems.first.empty()) {
        std::filesystem::remove(temp, ec);
        throw IoError(path + ": " + problems.first);
    }
    CommitTempFile(temp, target);
}

PoImport ImportPo(std::vector<LanguageRow> rows, int language, const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) throw IoError(path + ": no such file");
    PoProblems problems;
    current = &problems;
    PoFile file;
    // A read that returns null without reporting anything still fails, with the generic message.
    if (setjmp(problems.back) == 0) file.reset(po_file_read(path.c_str(), &kHandler));
    current = nullptr;
    if (!problems.first.empty() || !file)
        throw FormatError(problems.first.empty() ? path + ": cannot be read" : problems.first);

    std::map<std::string, std::size_t> rowof;
    // emplace keeps the first row for a repeated text, so a translation reaches only that row.
    for (std::size_t i = 0; i < rows.size(); ++i) rowof.emplace(rows[i].text, i);
    PoImport result;
    po_message_iterator_t it = po_message_iterator(file.get(), nullptr);
    for (po_message_t m = po_next_message(it); m; m = po_next_message(it)) {
        std::string msgid = po_message_msgid(m);
        // Skips the header, which has an empty msgid, as well as obsolete and fuzzy entries.
        if (msgid.empty() || po_message_is_obsolete(m) || po_message_is_fuzzy(m)) continue;
        std::string msgstr = po_message_msgstr(m);
        if (!StorableText(msgstr)) {
            // The raw iterator is freed before throwing; the file itself is released by PoFile.
            po_message_iterator_free(it);
            throw FormatError(path + ": the translation of \"" + msgid +
                              "\" holds a double quote, which languages.txt cannot store");
        }
        auto found = rowof.find(msgid);
        if (found == rowof.end()) {
            result.unknown.push_back(msgid);
            continue;
        }
        rows[found->second].SetTranslation(language, std::move(msgstr));
        ++result.translated;
    }
    po_message_iterator_free(it);
    result.rows = std::move(rows);
    return result;
}

}  // namespace ondrel::editor
