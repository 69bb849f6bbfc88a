#pragma once

// The question Remove asks, showing first where the game still names the item.

#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace ondrel::editor {

// "Remove " + name + " ?", with the places that name the item listed below it; true on Yes.
bool ConfirmRemove(QWidget* parent, const QString& caption, const QString& name,
                   const std::vector<std::string>& users);

}  // namespace ondrel::editor
