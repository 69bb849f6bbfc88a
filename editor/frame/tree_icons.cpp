#include "frame/tree_icons.h"

#include <QStyle>

#include "project/tree_nodes.h"

namespace ondrel::editor {

QIcon TreeIconFor(int number, const QStyle* style) {
    switch (number) {
        case kIconCategory:
            return style->standardIcon(QStyle::SP_DirIcon);
        case kIconItem:
            return style->standardIcon(QStyle::SP_FileIcon);
        case kIconPreferences:
            return style->standardIcon(QStyle::SP_FileDialogDetailedView);
        case kIconInventory:
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        case kIconMusic:
            return style->standardIcon(QStyle::SP_MediaVolume);
        case kIconLanguages:
            return style->standardIcon(QStyle::SP_FileDialogInfoView);
        default:
            return {};
    }
}

}  // namespace ondrel::editor
