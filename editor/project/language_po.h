#pragma once

// One language of the game's texts as a gettext PO file, for translators' tools, and back.

#include <string>
#include <vector>

#include "project/language_texts.h"

namespace ondrel::editor {

// Writes language `language` of `rows` to `path`: msgid the text, msgstr its translation, the
// item the text comes from (`texts`, same order) as a reference comment. Written beside the
// target and renamed into place; throws IoError naming the file.
void ExportPo(const std::vector<GameText>& texts, const std::vector<LanguageRow>& rows,
              int language, const std::string& path);

struct PoImport {
    std::vector<LanguageRow> rows;   // with language `language` taken from the file
    int translated = 0;              // messages whose text the game has
    std::vector<std::string> unknown;  // msgids the game no longer has, in file order
};

// Reads `path` and sets language `language` of the rows whose text it translates (fuzzy
// messages are not translations). Throws FormatError naming the file and line on a PO error or
// on a msgstr holding a double quote; nothing is returned changed then.
PoImport ImportPo(std::vector<LanguageRow> rows, int language, const std::string& path);

}  // namespace ondrel::editor
