#include "frame/register_item_windows.h"

#include "frame/tmainform.h"
#include "object/object_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Objects, subjects, weapons and characters all open the object editor.
    frame.itemWindows().Register(ItemKind::Object, [&frame](const std::string& name) -> QWidget* {
        return new ObjectEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });
}

}  // namespace ondrel::editor
