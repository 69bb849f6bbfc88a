#pragma once

// The shared dialogs with those only the main window shows: about, saving, the debug log, and
// the two item windows that are dialogs, created once at start-up.

#include "dialogs/about_box.h"
#include "dialogs/editor_dialogs.h"
#include "inventory/inventory_editor.h"
#include "preferences/preferences_dialog.h"
#include "saving/debug_log_window.h"
#include "saving/saving_dialog.h"

namespace ondrel::editor {

struct FrameDialogs : EditorDialogs {
    FrameDialogs(ProjectDocument& document, QWidget* owner)
        : EditorDialogs(document, owner),
          about(new AboutBox(owner)),
          saving(new SavingDialog(document.project(), owner)),
          debuglog(new DebugLogWindow(owner)),
          preferences(new PreferencesDialog(document, *sprite, owner)),
          inventory(new InventoryEditor(document, *sprite, *picker, owner)) {}

    // Owned by `owner` as child widgets.
    AboutBox* about;
    SavingDialog* saving;
    DebugLogWindow* debuglog;
    PreferencesDialog* preferences;
    InventoryEditor* inventory;
};

}  // namespace ondrel::editor
