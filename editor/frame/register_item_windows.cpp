#include "frame/register_item_windows.h"

#include "cursor/cursor_editor.h"
#include "frame/tmainform.h"
#include "language/language_editor.h"
#include "music/music_editor.h"
#include "object/object_editor.h"
#include "room/room_editor.h"
#include "script/script_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Document windows, a new one per double-click.
    ItemWindows& windows = frame.itemWindows();
    windows.Register(ItemKind::Object, [&frame](const std::string& name) -> QWidget* {
        return new ObjectEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });
    windows.Register(ItemKind::Room, [&frame](const std::string& name) -> QWidget* {
        return new RoomEditor(frame.document(), frame.dialogs(), frame.programFolder(), name);
    });
    windows.Register(ItemKind::Cursor, [&frame](const std::string& name) -> QWidget* {
        return new CursorEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });
    windows.Register(ItemKind::Music, [&frame](const std::string& name) -> QWidget* {
        return new MusicEditor(frame.document(), name);
    });

    // Modal dialogs are created once and shown again each time; they return no document window.
    auto* languages = new LanguageEditor(frame.document(), &frame);
    windows.Register(ItemKind::Languages, [languages](const std::string&) {
        languages->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    windows.Register(ItemKind::Preferences, [&frame](const std::string&) {
        frame.dialogs().preferences->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    windows.Register(ItemKind::Inventory, [&frame](const std::string&) {
        frame.dialogs().inventory->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    // The script editor is opened by the object editors, not by the tree.
    auto* script = new ScriptEditor(frame.document(), frame.dialogs(), &frame);
    frame.dialogs().editscript = [script](int slot) { script->Edit(slot); };
}

}  // namespace ondrel::editor
