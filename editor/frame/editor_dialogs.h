#pragma once

// The modal dialogs and the log window, created once at start-up and reused by every window.

#include <functional>

#include "dialogs/about_box.h"
#include "dialogs/button_dialog.h"
#include "dialogs/destination_picker.h"
#include "dialogs/interval_dialog.h"
#include "dialogs/object_picker.h"
#include "dialogs/sprite_editor.h"
#include "inventory/inventory_editor.h"
#include "preferences/preferences_dialog.h"
#include "saving/debug_log_window.h"
#include "saving/saving_dialog.h"

namespace ondrel::editor {

struct EditorDialogs {
    EditorDialogs(ProjectDocument& document, QWidget* owner)
        : picker(new ObjectPicker(document.project(), owner)),
          about(new AboutBox(owner)),
          sprite(new SpriteEditor(document, owner)),
          destination(new DestinationPicker(document.project(), owner)),
          saving(new SavingDialog(document.project(), owner)),
          interval(new IntervalDialog(owner)),
          button(new ButtonDialog(owner)),
          debuglog(new DebugLogWindow(owner)),
          preferences(new PreferencesDialog(document, *sprite, owner)),
          inventory(new InventoryEditor(document, *sprite, *picker, owner)) {}

    // Owned by `owner` as child widgets.
    ObjectPicker* picker;
    AboutBox* about;
    SpriteEditor* sprite;
    DestinationPicker* destination;
    SavingDialog* saving;
    IntervalDialog* interval;
    ButtonDialog* button;
    DebugLogWindow* debuglog;
    PreferencesDialog* preferences;
    InventoryEditor* inventory;

    // Opens the script editor on the events of the object in `slot`; empty until the script
    // editor registers itself, so that the object editor does not depend on its type.
    std::function<void(int slot)> editscript;
};

}  // namespace ondrel::editor
