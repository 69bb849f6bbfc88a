#pragma once

// The object editor's small control makers and the choosers that carry names by their bytes.

#include <QString>
#include <string>

#include "project/object_form.h"

class QComboBox;
class QPushButton;
class QSpinBox;
class QWidget;

namespace ondrel::editor::object_controls {

QString Q(const std::string& text);

QSpinBox* Spin(const char* name, int min, int max);
// Number boxes of 16-bit and 32-bit fields hold what the field holds.
QSpinBox* Short(const char* name);
QSpinBox* Long(const char* name);

QComboBox* Chooser(const char* name);
// Choosers carry each name's bytes: a name is chosen and found by them.
void AddChoice(QComboBox* box, const std::string& name);
std::string Chosen(const QComboBox* box);
void Choose(QComboBox* box, const std::string& value);

QWidget* Pair(const QString& xlabel, QWidget* x, const QString& ylabel, QWidget* y);
QPushButton* Button(const QString& text, const char* name);

inline constexpr int kCollisionIds[] = {int(Collision::Inactive), int(Collision::Transparent),
                                        int(Collision::Mask), int(Collision::External)};

}  // namespace ondrel::editor::object_controls
