/*
 * Checks every text the player looks up in the language table. CollectTexts gathers room and zone
 * captions, object hints, showhint texts, dialog titles and dialog options in game order.
 * CheckTexts keeps only the first use of each distinct text. It reports an error for a text
 * holding a double quote, and otherwise an info finding for each language from 1 to langcount that
 * the text's line leaves empty or that has no line at all.
 */
#include <map>

#include "lint/checks.h"
#include "ondrel/keyvalue.h"

namespace ondrel::lint {

namespace {

// One use of a text, with the place and the item its finding points to.
struct TextUse {
    std::string text, where;
    std::optional<editor::ItemKind> item;
    std::string itemname;
};

// Every text the player passes through the language table, where it is first used.
std::vector<TextUse> CollectTexts(const GameView& game) {
    using editor::ItemKind;
    std::vector<TextUse> uses;
    // Empty texts are dropped here, so no check ever reports an empty caption, hint or option.
    auto use = [&](const std::string& text, std::string where, ItemKind item,
                   const std::string& itemname) {
        if (!text.empty()) uses.push_back({text, std::move(where), item, itemname});
    };
    for (const troomrec& room : game.project().rooms.stored_slots()) {
        if (room.name.empty()) continue;
        use(room.caption, RoomWhere(room.name), ItemKind::Room, room.name);
        for (int i = 0; i < static_cast<int>(room.zones.size()); ++i)
            if (room.zones[i].used)
                use(room.zones[i].caption, RoomWhere(room.name) + " zone " + std::to_string(i),
                    ItemKind::Room, room.name);
    }
    for (const tobjrec& obj : game.project().objects.stored_slots())
        if (!obj.name.empty()) use(obj.hint, ObjectWhere(obj.name), ItemKind::Object, obj.name);
    game.ForEachAction([&](const tobjrec& owner, int e, int p, const tactionrec& a) {
        const std::string where = ActionWhere(owner.name, e, p);
        if (a.command == "showhint") use(a.text, where, ItemKind::Object, owner.name);
        if (a.command != "startdialog") return;
        use(a.str3, where, ItemKind::Object, owner.name);
        // Each option ends at its "#"; what follows the last one is never shown.
        std::string option;
        // For "Yes#No#" this uses "Yes" and "No"; for "Yes#No" it uses only "Yes", and "##" yields
        // an empty option that use discards.
        for (char ch : a.text) {
            if (ch != '#') {
                option += ch;
                continue;
            }
            use(option, where, ItemKind::Object, owner.name);
            option.clear();
        }
    });
    return uses;
}

}  // namespace

void CheckTexts(const GameView& game, std::vector<Finding>& out) {
    const Lines& lines = game.project().languages;
    std::map<std::string, int> lineof;  // the first line whose "text" is the key
    // Walking from the last line down lets an earlier line overwrite a later one that has the same
    // text.
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i)
        if (auto text = ReadValue(lines, i, "text")) lineof[*text] = i;
    // A langcount of zero or less runs the language loop no times, so no untranslated findings
    // appear.
    const int languages = game.project().prefs.langcount;
    std::set<std::string> seen;
    for (const TextUse& use : CollectTexts(game)) {
        // A text used in ten places yields a single set of findings, at its first use.
        if (!seen.insert(use.text).second) continue;
        if (use.text.find('"') != std::string::npos) {
            out.push_back(Finding{Severity::Error, "quote-in-text", use.where,
                                  "the text " + use.text +
                                      " holds a double quote, which the language file cannot hold",
                                  use.item, use.itemname});
            continue;
        }
        // A text that has no line in the table is reported once for every language.
        auto line = lineof.find(use.text);
        for (int n = 1; n <= languages; ++n) {
            std::optional<std::string> translation;
            if (line != lineof.end())
                translation = ReadValue(lines, line->second, "lang" + std::to_string(n));
            // A lang field only counts as a translation when it is present and not empty.
            if (translation && !translation->empty()) continue;
            out.push_back(Finding{
                Severity::Info, "untranslated", use.where,
                "\"" + use.text + "\" has no translation into language " + std::to_string(n),
                use.item, use.itemname});
        }
    }
}

}  // namespace ondrel::lint
