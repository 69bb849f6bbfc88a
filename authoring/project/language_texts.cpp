/*
 * Gathers every text a player can read from a project's rooms, objects and preferences, then pairs
 * each with the translations stored for it in the language lines. TextCollector is the single
 * funnel: CollectGameTexts walks the tables and feeds it, and it keeps each non-empty text once,
 * in the order first offered. TranslationRows, UnusedRows and RebuildLanguageLines all start from
 * that list and look texts up by the last line carrying them. LanguageRow holds translations
 * indexed from language 1 and grows on demand. LanguageLine and LanguageLines turn rows back into
 * file lines, and RebuildLanguageLines chains these steps and counts kept, added and dropped
 * texts.
 */
#include "project/language_texts.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace ondrel::editor {

namespace {

// seen_ and texts_ stay in step: a text enters texts_ only when its insert into seen_ succeeds.
class TextCollector {
  public:
    void Offer(const std::string& text, const std::string& where) {
        // Empty texts return before the set is touched, so they never become rows; a repeat keeps
        // the first item's `where`, so a caption offered by room A and then room B is reported for
        // A.
        if (text.empty() || !seen_.insert(text).second) return;
        texts_.push_back({text, where});
    }
    // Moves texts_ out, so a second call returns an empty vector; seen_ stays full, so a later
    // Offer of an already seen text is still dropped.
    std::vector<GameText> take() { return std::move(texts_); }

  private:
    std::set<std::string> seen_;
    std::vector<GameText> texts_;
};

// "Yes#No#" offers Yes and No; whatever follows the last "#" is not a choice.
void OfferDialogChoices(TextCollector& collector, std::string_view text, const std::string& where) {
    // Trace of "Yes#No#": hash 3 offers "Yes" and sets start 4; hash 6 offers "No" and sets start
    // 7; find then gives npos. "Yes#No" offers only "Yes", and "##" offers two empty strings that
    // Offer drops.
    std::size_t start = 0;
    for (std::size_t hash = text.find('#'); hash != std::string_view::npos;
         hash = text.find('#', start)) {
        collector.Offer(std::string(text.substr(start, hash - start)), where);
        start = hash + 1;
    }
}

void CollectObject(TextCollector& collector, const tobjrec& object) {
    collector.Offer(object.hint, object.name);
    for (const auto& event : object.events) {
        // An event with an empty name is skipped together with all its actions.
        if (event.event.empty()) continue;
        for (const auto& action : event.actions) {
            if (action.command == "showhint") {
                collector.Offer(action.text, object.name);
            } else if (action.command == "startdialog") {
                // The dialog's str3 is offered before its choices, so it comes first in the
                // collected order.
                collector.Offer(action.str3, object.name);
                OfferDialogChoices(collector, action.text, object.name);
            }
        }
    }
}

}  // namespace

std::vector<GameText> CollectGameTexts(const Project& project) {
    TextCollector collector;
    // Rooms are walked before objects, and objects before the wrong-use messages; since the first
    // occurrence wins, a text shared by a room and an object is attributed to the room. Slots with
    // an empty name are skipped.
    for (const auto& room : project.rooms.stored_slots()) {
        if (room.name.empty()) continue;
        collector.Offer(room.caption, room.name);
        for (const auto& zone : room.zones)
            if (zone.used) collector.Offer(zone.caption, room.name);
    }
    for (const auto& object : project.objects.stored_slots())
        if (!object.name.empty()) CollectObject(collector, object);
    // Every wrong-use message is attributed to "preferences".
    for (const auto& message : project.prefs.wrongmsgs) collector.Offer(message, "preferences");
    return collector.take();
}

const std::string& LanguageRow::Translation(int language) const {
    static const std::string none;
    // A language below 1 would wrap when converted, but the language >= 1 test is evaluated before
    // i is used. Out of range gives a reference to a static empty string, which stays valid after
    // the call.
    std::size_t i = static_cast<std::size_t>(language - 1);
    return language >= 1 && i < translations.size() ? translations[i] : none;
}

void LanguageRow::SetTranslation(int language, std::string value) {
    // Setting language 3 on a row holding one translation resizes it to three entries, leaving
    // language 2 empty.
    if (language < 1) return;
    std::size_t i = static_cast<std::size_t>(language - 1);
    if (translations.size() <= i) translations.resize(i + 1);
    translations[i] = std::move(value);
}

namespace {

// The last line holding each text value.
std::map<std::string, int> LastLines(const Lines& lines) {
    std::map<std::string, int> lastline;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (auto text = ReadValue(lines, i, "text")) lastline[*text] = i;
    return lastline;
}

LanguageRow RowOfLine(const std::string& text, const Lines& lines, int line) {
    LanguageRow row{text, {}};
    // A language whose key is absent is not set, so the vector may stay shorter and Translation
    // then returns empty for it.
    for (int n = 1; n <= kMaxLanguages; ++n)
        if (auto value = ReadValue(lines, line, "lang" + std::to_string(n)))
            row.SetTranslation(n, std::move(*value));
    return row;
}

}  // namespace

std::vector<LanguageRow> TranslationRows(const std::vector<GameText>& texts, const Lines& lines) {
    const std::map<std::string, int> lastline = LastLines(lines);
    std::vector<LanguageRow> rows;
    rows.reserve(texts.size());
    for (const auto& text : texts) {
        auto found = lastline.find(text.text);
        // One row per collected text, in the collected order; a text with no line gets a row
        // without translations.
        rows.push_back(found == lastline.end() ? LanguageRow{text.text, {}}
                                               : RowOfLine(text.text, lines, found->second));
    }
    return rows;
}

std::vector<LanguageRow> UnusedRows(const std::vector<GameText>& texts, const Lines& lines) {
    std::set<std::string> used;
    for (const auto& text : texts) used.insert(text.text);
    // Keyed by line so the rows come out in file order, although LastLines is ordered by text.
    std::map<int, std::string> unused;  // by line
    for (const auto& [text, line] : LastLines(lines))
        if (!text.empty() && !used.contains(text)) unused.emplace(line, text);
    std::vector<LanguageRow> rows;
    for (const auto& [line, text] : unused) rows.push_back(RowOfLine(text, lines, line));
    return rows;
}

std::string LanguageLine(const LanguageRow& row, int count) {
    // Values are inserted as they are, so a double quote or line break in them would end the value
    // or line early; StorableText tests for exactly those characters.
    std::string line = "text=\"" + row.text + "\" ";
    for (int n = 1; n <= count; ++n)
        line += " lang" + std::to_string(n) + "=\"" + row.Translation(n) + "\" ";
    return line;
}

Lines LanguageLines(const std::vector<LanguageRow>& rows, int count) {
    Lines lines{kLanguageHeader};
    lines.reserve(rows.size() + 1);
    for (const auto& row : rows) lines.push_back(LanguageLine(row, count));
    return lines;
}

bool StorableText(const std::string& value) {
    // The length-4 constructor keeps the embedded NUL in the set; a plain literal would stop
    // before it.
    return value.find_first_of(std::string("\"\r\n\0", 4)) == std::string::npos;
}

LanguageUpdate RebuildLanguageLines(const Project& project) {
    std::vector<GameText> texts = CollectGameTexts(project);
    std::set<std::string> collected;
    for (const auto& text : texts) collected.insert(text.text);
    std::set<std::string> earlier;
    // Empty text values are left out of `earlier`, so the empty first row counts as neither kept
    // nor dropped.
    for (int i = 0; i < static_cast<int>(project.languages.size()); ++i)
        if (auto text = ReadValue(project.languages, i, "text"); text && !text->empty())
            earlier.insert(*text);

    LanguageUpdate update;
    // Example: earlier {A, B} and collected {A, C} give kept 1, added 1 and dropped 1.
    for (const auto& text : texts) (earlier.contains(text.text) ? update.kept : update.added)++;
    for (const auto& text : earlier) update.dropped += collected.contains(text) ? 0 : 1;

    // This row is written as empty values and is skipped as an empty text on the next rebuild.
    std::vector<LanguageRow> rows{LanguageRow{}};  // the grid's empty first row
    for (auto& row : TranslationRows(texts, project.languages)) rows.push_back(std::move(row));
    // A negative count writes only the text values; a count above kMaxLanguages writes
    // kMaxLanguages languages.
    update.lines = LanguageLines(rows, std::clamp(project.prefs.langcount, 0, kMaxLanguages));
    return update;
}

}  // namespace ondrel::editor
