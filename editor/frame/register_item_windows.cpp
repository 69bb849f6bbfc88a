#include "frame/register_item_windows.h"

#include "frame/tmainform.h"
#include "language/language_editor.h"
#include "object/object_editor.h"
#include "room/room_editor.h"
#include "script/script_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Objects, subjects, weapons and characters all open the object editor.
    frame.itemWindows().Register(ItemKind::Object, [&frame](const std::string& name) -> QWidget* {
        return new ObjectEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });

    frame.itemWindows().Register(ItemKind::Room, [&frame](const std::string& name) -> QWidget* {
        return new RoomEditor(frame.document(), frame.dialogs(), frame.programFolder(), name);
    });

    // Modal dialogs are created once and shown again each time; they return no document window.
    auto* languages = new LanguageEditor(frame.document(), &frame);
    frame.itemWindows().Register(ItemKind::Languages, [languages](const std::string&) {
        languages->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    // The script editor is opened by the object editors, not by the tree.
    auto* script = new ScriptEditor(frame.document(), frame.dialogs(), &frame);
    frame.dialogs().editscript = [script](int slot) { script->Edit(slot); };
}

}  // namespace ondrel::editor
