#pragma once

// "User guide": the authors' guide shipped beside the program as Markdown with its pictures.

#include <QString>
#include <QTextBrowser>

namespace ondrel::editor {

// Where the guide lives, relative to the program folder; its pictures sit beside it.
inline constexpr const char* kGuideFile = "guide/guide.md";

class UserGuide : public QTextBrowser {
    Q_OBJECT

  public:
    explicit UserGuide(QWidget* parent = nullptr);

    // Shows the guide of `programfolder`. On failure the window keeps what it showed and the
    // returned message says what is wrong; an empty string means it loaded.
    QString Load(const QString& programfolder);
};

// Help > User guide: the one guide window of `parent`, loaded afresh and raised, or a message
// naming the file when the guide cannot be read.
void ShowUserGuide(QWidget* parent, const QString& programfolder);

}  // namespace ondrel::editor
