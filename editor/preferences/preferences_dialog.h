#pragma once

// "Global preferences": the preferences record on four pages, the game sounds and previews of
// the dialog background and the saving message. OK stores the fields the author changed as one
// step of undo, the others stay byte for byte; the game sounds change at once, each change its
// own step.

#include <QDialog>
#include <string>

#include "commands/project_document.h"
#include "preferences/prefs_rules.h"
#include "window_kit/form_edits.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace ondrel::editor {

class SpriteEditor;

class PreferencesDialog : public QDialog {
    Q_OBJECT

  public:
    PreferencesDialog(ProjectDocument& document, SpriteEditor& sprite, QWidget* parent = nullptr);

    // Fills the pages from the record and shows the dialog modally.
    int Edit();

    // Loads the WAV file into the selected game sound; a file that cannot be read or that the
    // mixer cannot decode is reported and changes nothing. Returns whether the sound changed.
    bool LoadSoundFile(const QString& path);

  private:
    QWidget* GeneralPage();
    QWidget* MessagesPage();
    QWidget* SoundsPage();
    QWidget* ImagesPage();

    void Fill();
    void ShowPage(const PrefsPage& page);
    PrefsPage ReadPage() const;
    void Store();

    void ShowSoundName();
    void RenameSound(const QString& name);
    void BrowseSound();
    void PlaySound();
    // Whether the sounds changed.
    bool PushSounds(const WaveSet& after, const QString& text, const QString& mergekey = {});

    void ShowPreviews();
    void EditSprite(const std::string& entry);

    ProjectDocument& document_;
    SpriteEditor& sprite_;
    PrefsChoices choices_;
    FormEdits<PrefsPage> edits_;
    bool filling_ = false;

    QTabWidget* pages_;
    QLineEdit* caption_;
    QComboBox* mainchar_;
    QRadioButton* startnewgame_;
    QRadioButton* gotomenu_;
    QComboBox* menuroom_;
    QComboBox* defcursor_;
    QComboBox* handcursor_;
    QComboBox* resolution_;
    QCheckBox* fullscreen_;
    QCheckBox* music_;
    QCheckBox* cometopickup_;
    QCheckBox* showhints_;
    QCheckBox* showzonecaptions_;
    QCheckBox* quickmove_;
    QCheckBox* speak_;       // never shown
    QComboBox* fightmusic_;  // never shown
    QLabel* fontsample_;
    QPlainTextEdit* messages_;
    QSlider* musicvolume_;
    QSlider* extravolume_;  // never shown
    QListWidget* sounds_;
    QLineEdit* soundname_;
    QCheckBox* dlgimage_;
    QLabel* dlgpreview_;
    QLabel* savingpreview_;
};

}  // namespace ondrel::editor
