#include "frame/register_item_windows.h"

#include "cursor/cursor_editor.h"
#include "frame/tmainform.h"
#include "language/language_editor.h"
#include "music/music_editor.h"
#include "object/object_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Objects, subjects, weapons and characters all open the object editor.
    frame.itemWindows().Register(ItemKind::Object, [&frame](const std::string& name) -> QWidget* {
        return new ObjectEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });

    frame.itemWindows().Register(ItemKind::Cursor, [&frame](const std::string& name) -> QWidget* {
        return new CursorEditor(frame.document(), frame.dialogs(), name, frame.programFolder());
    });
    frame.itemWindows().Register(ItemKind::Music, [&frame](const std::string& name) -> QWidget* {
        return new MusicEditor(frame.document(), name);
    });

    // Modal dialogs are created once and shown again each time; they return no document window.
    auto* languages = new LanguageEditor(frame.document(), &frame);
    frame.itemWindows().Register(ItemKind::Languages, [languages](const std::string&) {
        languages->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    frame.itemWindows().Register(ItemKind::Preferences, [&frame](const std::string&) {
        frame.dialogs().preferences->Edit();
        return static_cast<QWidget*>(nullptr);
    });
    frame.itemWindows().Register(ItemKind::Inventory, [&frame](const std::string&) {
        frame.dialogs().inventory->Edit();
        return static_cast<QWidget*>(nullptr);
    });
}

}  // namespace ondrel::editor
