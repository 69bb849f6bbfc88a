// Commands that speak: hints over objects and the dialog with its options.

#include <algorithm>
#include <cstdint>

#include "ondrel/utf8.h"
#include "ondrel/vocabulary.h"
#include "rules/drawing/cursor.h"
#include "rules/languages/languages.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/flow_commands.h"
#include "script/queue/event_queue.h"

namespace ondrel::engine {

namespace {

Flow ShowHint(EngineState& s, GameFlow& flow, int slot, int pos) {
    tactionrec& action = ActionAt(s, slot, pos);
    ResolveSelf(action);
    // A chosen dialog option arrives already translated.
    if (!s.dlgecho) action.text = Translate(s, action.text);
    s.dlgecho = false;
    const std::optional<Target> t = FindInCurrentRoom(s, action.str1);
    if (t) {
        tobjrec& inst = InstanceOf(s, *t);
        // The clock is a 16-bit field; a long translation holds it at its largest value
        // rather than wrapping to a time that is already over.
        const std::size_t ms = CharacterCount(action.text) * 60 + 1000;
        inst.hinttime = static_cast<int16_t>(std::min<std::size_t>(ms, INT16_MAX));
        inst.curhint = action.text;
    }
    if (!t || !IsTrueWord(action.str2)) {
        action.command.clear();
        return Flow::kGoOn;
    }
    action.command = "waitforhint";
    return WaitForHint(s, flow, slot, pos);
}

// The caption, then one line per option; each option ends with "#".
Lines DialogLines(const EngineState& s, const std::string& caption, const std::string& options) {
    Lines lines{Translate(s, caption)};
    std::string collected;
    for (char c : options) {
        if (c != '#') {
            collected += c;
            continue;
        }
        lines.push_back(Translate(s, collected));
        collected.clear();
    }
    return lines;
}

Flow StartDialog(EngineState& s, GameFlow& flow, int slot, int pos) {
    tactionrec& action = ActionAt(s, slot, pos);
    ResolveSelf(action);
    s.dialoglines = DialogLines(s, action.str3, action.text);
    s.headimagelist =
        LoadPictureList(*s.platform, *s.package, "objects\\" + action.str1 + "\\" + action.str2);
    SetCursor(s, s.prefs.defcursor);
    s.dialogshown = true;
    action.command = "waitfordlg";
    s.dlgposition = action.num1;
    s.dlgnoecho = action.num2;
    s.dlgslot = slot;
    return WaitForDialog(s, flow, slot, pos);
}

constexpr CommandEntry kCommands[] = {
    {"showhint", ShowHint},
    {"startdialog", StartDialog},
};

}  // namespace

std::span<const CommandEntry> DialogCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
