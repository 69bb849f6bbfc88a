#include "frame/register_item_windows.h"

#include "frame/tmainform.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Each window family adds its opener here.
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
