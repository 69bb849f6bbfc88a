#include "frame/register_item_windows.h"

#include "frame/tmainform.h"
#include "room/room_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    frame.itemWindows().Register(ItemKind::Room, [&frame](const std::string& name) -> QWidget* {
        return new RoomEditor(frame.document(), frame.dialogs(), frame.programfolder(), name);
    });
}

}  // namespace ondrel::editor
