#pragma once

// One language of the game's texts as a gettext PO file, for translators' tools, and back.

#include <string>
#include <vector>

#include "project/language_texts.h"

namespace ondrel::editor {

// Writes language `language` of `rows` to `path`, in UTF-8: msgid the text, msgstr its
// translation, the item the text comes from (`texts`, same order) as a reference comment. Texts
// that are not UTF-8 are written as they are shown; texts shown alike are written once. Written
// beside the target and renamed into place; throws IoError naming the file.
void ExportPo(const std::vector<GameText>& texts, const std::vector<LanguageRow>& rows,
              int language, const std::string& path);

struct PoImport {
    std::vector<LanguageRow> rows;   // with language `language` taken from the file
    int translated = 0;              // messages whose text the game has
    int fuzzy = 0;                   // fuzzy messages left out
    std::vector<std::string> unknown;  // msgids the game no longer has, in file order
};

struct PoImportOptions {
    bool fuzzy = false;  // take fuzzy messages as translations too
};

// Reads `path`, converting its declared charset to UTF-8, and sets language `language` of the
// rows whose text (as shown) it translates. An empty msgstr leaves a translation as it is; a
// translation that shows as the stored one keeps its bytes. Throws FormatError naming the file
// (and the message) on a PO error, a text holding a NUL, a charset it cannot convert, or a
// msgstr that languages.txt cannot store; nothing is returned changed then.
PoImport ImportPo(std::vector<LanguageRow> rows, int language, const std::string& path,
                  PoImportOptions options = {});

}  // namespace ondrel::editor
