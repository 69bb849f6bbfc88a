#include "frame/register_item_windows.h"

#include "frame/tmainform.h"
#include "script/script_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Each window family adds its opener here, e.g.
    // frame.itemWindows().Register(ItemKind::Object, [&frame](const std::string& name) {...});

    // The script editor is one modal dialog, created once and reused by the object editors.
    auto* script = new ScriptEditor(frame.document(), frame.dialogs(), &frame);
    frame.dialogs().editscript = [script](int slot) { script->Edit(slot); };
}

}  // namespace ondrel::editor
