#pragma once

// The music window: one music entry's name and file, with a player to listen to the file as the
// game will play it. "Browse" copies the chosen file into the game's music at once (one step of
// undo); OK stores the name when the author changed it. The window follows its entry when it is
// renamed elsewhere.

#include <QTimer>
#include <QWidget>
#include <string>

#include "commands/project_document.h"
#include "music/music_rules.h"

class QLabel;
class QLineEdit;

namespace ondrel::editor {

class MusicEditor : public QWidget {
    Q_OBJECT

  public:
    MusicEditor(ProjectDocument& document, std::string name, QWidget* parent = nullptr);
    ~MusicEditor() override;

    // The steps behind the buttons, after their file dialogs. Each reports a failure to the
    // author and returns false; nothing changes then.
    bool ChooseFile(const QString& path);
    bool SaveFileAs(const QString& path);
    // The one music player of the program: playing here stops what another window played.
    bool Play();
    void Stop();
    void Accept();

    QLabel* time() const { return time_; }
    QLabel* filename() const { return filename_; }

  private:
    MusicForm Form() const;
    bool OwnsPlayer() const;
    void Refresh();
    void ShowTime();
    void Browse();
    void SaveToFile();

    ProjectDocument& document_;
    std::string name_;
    int slot_ = -1;
    FormEdits<MusicForm> edits_;
    std::string shownfile_;  // the entry's file as the label shows it
    QTimer clock_;

    QLineEdit* nameedit_;
    QLabel* filename_;
    QLabel* time_;
};

}  // namespace ondrel::editor
