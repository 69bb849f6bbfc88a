#pragma once

// "debugform": the lines of the last debug check; shown without blocking the frame.

#include <QStringList>
#include <QWidget>
#include <string>
#include <vector>

class QListWidget;

namespace ondrel::editor {

class DebugLogWindow : public QWidget {
    Q_OBJECT

  public:
    explicit DebugLogWindow(QWidget* parent = nullptr);

    void Clear();
    void AddLines(const std::vector<std::string>& lines);
    QStringList Lines() const;

  private:
    QListWidget* log_;
};

}  // namespace ondrel::editor
