#pragma once

#include <QIcon>

class QStyle;

namespace ondrel::editor {

// The picture for an icon number of the tree (see TreeIcon).
QIcon TreeIconFor(int number, const QStyle* style);

}  // namespace ondrel::editor
