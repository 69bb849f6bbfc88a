/*
 * Builds the icon table once from the style's standard icons, keyed by the kIcon numbers that tree
 * nodes carry.
 */
#include "frame/tree_icons.h"

#include <QStyle>

#include "project/tree_nodes.h"

namespace ondrel::editor {

TreeIcons::TreeIcons(const QStyle* style) {
    icons_ = {
        {kIconCategory, style->standardIcon(QStyle::SP_DirIcon)},
        {kIconItem, style->standardIcon(QStyle::SP_FileIcon)},
        {kIconPreferences, style->standardIcon(QStyle::SP_FileDialogDetailedView)},
        {kIconInventory, style->standardIcon(QStyle::SP_DriveHDIcon)},
        {kIconMusic, style->standardIcon(QStyle::SP_MediaVolume)},
        {kIconLanguages, style->standardIcon(QStyle::SP_FileDialogInfoView)},
    };
}

const QIcon& TreeIcons::For(int number) const {
    auto it = icons_.find(number);
    // Returning the member none_ rather than a temporary keeps the reference valid for as long as
    // this TreeIcons lives.
    return it == icons_.end() ? none_ : it->second;
}

}  // namespace ondrel::editor
