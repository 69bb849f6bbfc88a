#include "frame/register_item_windows.h"

#include "frame/tmainform.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Each window family adds its opener here, e.g.
    // frame.itemWindows().Register(ItemKind::Object, [&frame](const std::string& name) {...});
    (void)frame;
}

}  // namespace ondrel::editor
