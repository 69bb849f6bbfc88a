#include "frame/register_item_windows.h"

#include "frame/tmainform.h"
#include "language/language_editor.h"

namespace ondrel::editor {

void RegisterItemWindows(Tmainform& frame) {
    // Modal dialogs are created once and shown again each time; they return no document window.
    auto* languages = new LanguageEditor(frame.document(), &frame);
    frame.itemWindows().Register(ItemKind::Languages, [languages](const std::string&) {
        languages->Edit();
        return nullptr;
    });
}

}  // namespace ondrel::editor
