#pragma once

// The texts a player reads, collected for translation, and the lines of languages.txt that the
// language editor writes for them.

#include <string>
#include <vector>

#include "ondrel/keyvalue.h"
#include "project/project.h"

namespace ondrel::editor {

// Languages the editor offers: 1 to this many translations.
inline constexpr int kMaxLanguages = 99;

// A text and the item it was first found in: a room or object name, or "preferences".
struct GameText {
    std::string text;
    std::string where;
};

// Every non-empty text in the order it is offered: rooms (caption, zone captions), objects (hint,
// showhint texts, startdialog captions and the "#"-ended parts of their texts), then the
// wrong-use messages. Each text once, where it occurs first.
std::vector<GameText> CollectGameTexts(const Project& project);

// One row of the language grid: the text and its translations into languages 1, 2, ...
struct LanguageRow {
    std::string text;
    std::vector<std::string> translations;  // index 0 is language 1
    bool operator==(const LanguageRow&) const = default;

    const std::string& Translation(int language) const;
    void SetTranslation(int language, std::string value);
};

// The collected texts with the translations of the last line of `lines` whose text value equals
// each (languages 1 to kMaxLanguages, so that a lower count loses nothing while the rows live).
std::vector<LanguageRow> TranslationRows(const std::vector<GameText>& texts, const Lines& lines);

// One line of languages.txt for languages 1 to `count`:
// text="Door"  lang1="Tür"  lang2="" (each pair followed by one space, pairs two apart).
std::string LanguageLine(const LanguageRow& row, int count);

// The whole file: the header line, then a line per row.
Lines LanguageLines(const std::vector<LanguageRow>& rows, int count);

// Rows for the texts of `lines` that `texts` does not hold, in the order of their last lines,
// each with the translations of its last line.
std::vector<LanguageRow> UnusedRows(const std::vector<GameText>& texts, const Lines& lines);

// Whether a value can be stored: languages.txt ends a value at its first double quote and a
// line at its line break.
bool StorableText(const std::string& value);

// What rebuilding the language lines did: texts with an earlier line, without one, and earlier
// texts no longer in the game.
struct LanguageUpdate {
    Lines lines;
    int kept = 0, added = 0, dropped = 0;
};

// The language lines as the language editor's OK writes them with the game's count: the empty
// first row, then every collected text with its translations.
LanguageUpdate RebuildLanguageLines(const Project& project);

}  // namespace ondrel::editor
