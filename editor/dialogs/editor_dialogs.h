#pragma once

// The modal dialogs the item windows share, created once at start-up and reused by every window.

#include <functional>

#include "dialogs/button_dialog.h"
#include "dialogs/destination_picker.h"
#include "dialogs/interval_dialog.h"
#include "dialogs/object_picker.h"
#include "dialogs/sprite_editor.h"

namespace ondrel::editor {

struct EditorDialogs {
    EditorDialogs(ProjectDocument& document, QWidget* owner)
        : picker(new ObjectPicker(document.project(), owner)),
          sprite(new SpriteEditor(document, owner)),
          destination(new DestinationPicker(document.project(), owner)),
          interval(new IntervalDialog(owner)),
          button(new ButtonDialog(owner)) {}

    // Owned by `owner` as child widgets.
    ObjectPicker* picker;
    SpriteEditor* sprite;
    DestinationPicker* destination;
    IntervalDialog* interval;
    ButtonDialog* button;

    // Opens the script editor on the events of the object in `slot`; empty until the script
    // editor registers itself, so that the object editor does not depend on its type.
    std::function<void(int slot)> editscript;
};

}  // namespace ondrel::editor
