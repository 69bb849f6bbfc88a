#pragma once

// The pictures of the script editor's event and action image lists, drawn in code.

#include <QIcon>

namespace ondrel::editor {

// By the icon numbers of the event words and of the command catalogue; an empty icon for -1.
QIcon EventIcon(int number);
QIcon ActionIcon(int number);

}  // namespace ondrel::editor
