/*
 * Translates player texts through the rows of `languagememo`, and re-translates the stored
 * captions, hints and cell names when the language changes.
 */
#include "rules/languages/languages.h"

namespace ondrel::engine {

std::string Translate(const EngineState& s, const std::string& text) {
    if (text.empty() || s.langindex == 0) return text;
    const std::string lang = "lang" + std::to_string(s.langindex);
    // Rows are searched in order for a "text" value equal to `text`, and the first match decides
    // the result.
    for (int i = 0; i < static_cast<int>(s.languagememo.size()); ++i) {
        if (ReadValue(s.languagememo, i, "text") == text)
            return ReadValue(s.languagememo, i, lang).value_or("");
    }
    return text;
}

void SetLanguage(EngineState& s, int language) {
    // Choosing the current language returns at once without re-translating anything.
    if (language == s.langindex) return;
    s.langindex = language;
    for (troom& room : s.rooms) {
        for (tzonerec& zone : room.zones)
            if (zone.used) zone.showncaption = Translate(s, zone.caption);
        for (tobjrec& inst : room.objects) inst.curhint = Translate(s, inst.hint);
    }
    for (int c = 0; c < kCells; ++c) {
        const tshellrec& cell = s.inv.shells[c];
        if (!cell.used || cell.objname.empty()) continue;
        // Only the first object record with the cell's name is used; a cell without a match keeps
        // its old name.
        for (const tobjrec& rec : s.objrecs) {
            if (rec.name == cell.objname) {
                s.cellnames[c] = Translate(s, rec.hint);
                break;
            }
        }
    }
}

}  // namespace ondrel::engine
