/*
 * Edits the project's global preferences on four tabs. Edit fills the widgets from the prefs
 * record through LoadPrefsPage and hands the shown page to edits_. On OK, Store reads the widgets
 * back and writes the record with one SetRecord call, passing both pages through
 * StoreChangedFields. Game sounds and sprites are outside that record: sound renames and loads are
 * pushed at once as GameSoundsCommand, and sprites open in the shared sprite editor. While the
 * dialog is visible, the sound name and previews follow the document's changed signal, and
 * filling_ keeps RenameSound from acting while Fill sets the widgets.
 */
#include "preferences/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "commands/game_sounds_command.h"
#include "dialogs/picture_image.h"
#include "dialogs/sprite_editor.h"
#include "mixer_audio.h"
#include "text/qt_text.h"
#include "window_kit/changed_fields.h"

namespace ondrel::editor {

namespace {

constexpr const char* kTitle = "Global preferences";
constexpr int kPreviewWidth = 240, kPreviewHeight = 180;

QString Q(const std::string& text) {
    return ShownQ(text);
}

void FillChooser(QComboBox* box, const std::vector<std::string>& names) {
    box->clear();
    // Each item's data holds the name's bytes, so Select and Selected match on the stored bytes
    // rather than on the shown text.
    for (const std::string& name : names) box->addItem(Q(name), BytesData(name));
}

// Selects the item equal to `name`, byte for byte; nothing when none is.
void Select(QComboBox* box, const std::string& name) {
    int found = -1;
    // An empty name never matches, so it leaves the box with no current item (index -1).
    for (int i = 0; i < box->count() && found < 0 && !name.empty(); ++i)
        if (BytesOf(box->itemData(i)) == name) found = i;
    box->setCurrentIndex(found);
}

std::string Selected(const QComboBox* box) {
    // No current item reads back as an empty name, the same value Select turns into no selection.
    return box->currentIndex() < 0 ? std::string() : BytesOf(box->currentData());
}

QSlider* VolumeSlider(const char* name) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    // Each slider position is one volume step from 0 to kMaxVolumePosition; a page step of 1 makes
    // a click beside the handle move one step.
    slider->setRange(0, kMaxVolumePosition);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

QLabel* PreviewPanel(const char* name) {
    auto* panel = new QLabel;
    panel->setObjectName(name);
    panel->setFixedSize(kPreviewWidth, kPreviewHeight);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

// Picture 0 of the set scaled to the panel with its proportions kept and centred, or the caption
// "No preview".
void ShowSetPreview(QLabel* panel, const StagedPackage& package, const std::string& entry) {
    QImage picture;
    try {
        PictureSet set = package.LoadPictures(entry);
        // Only the first picture is used; an empty set leaves picture null and shows the caption.
        if (!set.items.empty()) picture = DrawnPicture(set.items.front());
    } catch (const std::exception&) {
        // An unreadable set shows as one without pictures.
    }
    panel->clear();
    if (picture.isNull()) {
        panel->setText("No preview");
        return;
    }
    const QSize inner = panel->contentsRect().size();
    const FittedSize fitted =
        FitProportionally(picture.width(), picture.height(), inner.width(), inner.height());
    // Qt::IgnoreAspectRatio is used because FitProportionally has already produced the
    // proportional size.
    panel->setPixmap(QPixmap::fromImage(picture.scaled(
        fitted.width, fitted.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// Fills the panel's content area with black, which stands for the dialog background when no image
// is used.
void ShowBlack(QLabel* panel) {
    QPixmap black(panel->contentsRect().size());
    black.fill(Qt::black);
    panel->clear();
    panel->setPixmap(black);
}

}  // namespace

PreferencesDialog::PreferencesDialog(ProjectDocument& document, SpriteEditor& sprite,
                                     QWidget* parent)
    : QDialog(parent), document_(document), sprite_(sprite) {
    setWindowTitle(kTitle);
    pages_ = new QTabWidget;
    pages_->setObjectName("pages");
    pages_->addTab(GeneralPage(), "General");
    pages_->addTab(MessagesPage(), "Messages");
    pages_->addTab(SoundsPage(), "Sounds");
    pages_->addTab(ImagesPage(), "Images");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::Store);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Document changes, such as an undone sound command or an edited sprite, refresh the sound
    // name and previews only while the dialog is shown; a hidden dialog is refreshed by Fill on
    // its next Edit.
    connect(&document_, &ProjectDocument::changed, this, [this] {
        if (!isVisible()) return;
        ShowSoundName();
        ShowPreviews();
    });
}

QWidget* PreferencesDialog::GeneralPage() {
    auto* page = new QWidget;
    caption_ = new QLineEdit;
    caption_->setObjectName("caption");
    caption_->setMaxLength(static_cast<int>(kNameLen));
    mainchar_ = new QComboBox;
    mainchar_->setObjectName("mainchar");
    auto* top = new QFormLayout;
    top->addRow("Window caption :", caption_);
    top->addRow("Main character :", mainchar_);

    auto* begins = new QGroupBox("When game begins do");
    startnewgame_ = new QRadioButton("Start new game");
    startnewgame_->setObjectName("startNewGame");
    gotomenu_ = new QRadioButton("Go to Menu or Cinematic");
    gotomenu_->setObjectName("goToMenu");
    menuroom_ = new QComboBox;
    menuroom_->setObjectName("menuroom");
    auto* beginslayout = new QVBoxLayout(begins);
    beginslayout->addWidget(startnewgame_);
    beginslayout->addWidget(gotomenu_);
    beginslayout->addWidget(menuroom_);

    auto* cursors = new QGroupBox("Cursors");
    defcursor_ = new QComboBox;
    defcursor_->setObjectName("defcursor");
    handcursor_ = new QComboBox;
    handcursor_->setObjectName("handcursor");
    auto* cursorslayout = new QFormLayout(cursors);
    cursorslayout->addRow("Default :", defcursor_);
    cursorslayout->addRow("Hand :", handcursor_);

    auto* additional = new QGroupBox("Additional");
    resolution_ = new QComboBox;
    resolution_->setObjectName("resolution");
    // Rows follow kResolutions, and the row index is what ShowPage sets and ReadPage stores.
    for (const Resolution& item : kResolutions) resolution_->addItem(item.text);
    auto check = [](const char* text, const char* name) {
        auto* box = new QCheckBox(text);
        box->setObjectName(name);
        return box;
    };
    fullscreen_ = check("Fullscreen", "fullscreen");
    music_ = check("Music", "music");
    cometopickup_ = check("Come to object when it's picking up", "cometopickup");
    showhints_ = check("Show object hints", "showhints");
    showzonecaptions_ = check("Show zones captions", "showzonecaptions");
    quickmove_ = check("Enable quick move", "quickmove");
    speak_ = check("Speak", "speak");
    // Hidden, yet still set by ShowPage and read by ReadPage, so its value passes through
    // unchanged.
    speak_->hide();
    auto* additionallayout = new QVBoxLayout(additional);
    auto* resolutionrow = new QHBoxLayout;
    resolutionrow->addWidget(new QLabel("Resolution :"));
    resolutionrow->addWidget(resolution_, 1);
    additionallayout->addLayout(resolutionrow);
    for (QCheckBox* box :
         {fullscreen_, music_, cometopickup_, showhints_, showzonecaptions_, quickmove_, speak_})
        additionallayout->addWidget(box);

    // Kept in the record although no one sees them.
    auto* fightlabel = new QLabel("Fight music :");
    fightmusic_ = new QComboBox;
    fightmusic_->setObjectName("fightmusic");
    fightlabel->hide();
    fightmusic_->hide();

    fontsample_ = new QLabel("Font");
    fontsample_->setObjectName("fontSample");
    auto* fontbutton = new QPushButton("Font...");
    fontbutton->setObjectName("fontButton");
    auto* fontrow = new QHBoxLayout;
    fontrow->addWidget(fontsample_, 1);
    fontrow->addWidget(fontbutton);
    fontrow->addWidget(fightlabel);
    fontrow->addWidget(fightmusic_);

    auto* left = new QVBoxLayout;
    left->addWidget(begins);
    left->addWidget(cursors);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(additional);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(columns);
    layout->addLayout(fontrow);

    connect(fontbutton, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        // A cancelled font dialog leaves the sample's font as it was.
        QFont font = QFontDialog::getFont(&chosen, fontsample_->font(), this);
        if (chosen) fontsample_->setFont(font);
    });
    // toggled fires only on a real change, which is why ShowPage also sets menuroom_'s enabled
    // state directly.
    connect(gotomenu_, &QRadioButton::toggled, menuroom_, &QWidget::setEnabled);
    return page;
}

QWidget* PreferencesDialog::MessagesPage() {
    auto* page = new QWidget;
    messages_ = new QPlainTextEdit;
    messages_->setObjectName("messages");
    messages_->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(messages_, 1);
    layout->addWidget(
        new QLabel("Note : These messages will appear when you are trying to use subject"));
    layout->addWidget(
        new QLabel("on object, which \"on use\" event isn't in this object's events."));
    return page;
}

QWidget* PreferencesDialog::SoundsPage() {
    auto* page = new QWidget;
    auto* volume = new QGroupBox("Default playback volume");
    musicvolume_ = VolumeSlider("musicvolume");
    extravolume_ = VolumeSlider("extravolume");
    // Like speak_, hidden but still shown and read back, so its value is kept.
    extravolume_->hide();
    auto* volumelayout = new QFormLayout(volume);
    volumelayout->addRow("Music :", musicvolume_);
    volumelayout->addRow(extravolume_);

    auto* sounds = new QGroupBox("Sounds");
    sounds_ = new QListWidget;
    sounds_->setObjectName("sounds");
    // Row i stands for game sound i; the same index goes into project sounds through SoundAt.
    for (const char* item : kGameSoundItems) sounds_->addItem(item);
    soundname_ = new QLineEdit;
    soundname_->setObjectName("soundName");
    auto* browse = new QPushButton("Browse");
    browse->setObjectName("browse");
    auto* play = new QPushButton("Play");
    play->setObjectName("play");
    auto* namerow = new QHBoxLayout;
    namerow->addWidget(new QLabel("Name :"));
    namerow->addWidget(soundname_, 1);
    namerow->addWidget(browse);
    namerow->addWidget(play);
    auto* soundslayout = new QVBoxLayout(sounds);
    soundslayout->addWidget(sounds_, 1);
    soundslayout->addLayout(namerow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(volume);
    layout->addWidget(sounds, 1);

    connect(sounds_, &QListWidget::currentRowChanged, this, &PreferencesDialog::ShowSoundName);
    // textEdited fires only on typing, not on setText, so ShowSoundName filling the field never
    // pushes a rename.
    connect(soundname_, &QLineEdit::textEdited, this, &PreferencesDialog::RenameSound);
    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::BrowseSound);
    connect(play, &QPushButton::clicked, this, &PreferencesDialog::PlaySound);
    return page;
}

QWidget* PreferencesDialog::ImagesPage() {
    auto* page = new QWidget;
    auto* background = new QGroupBox("Dialog background");
    dlgimage_ = new QCheckBox("Use image on background");
    dlgimage_->setObjectName("dlgimage");
    auto* dlgsprite = new QPushButton("Sprite");
    dlgsprite->setObjectName("dlgSprite");
    dlgpreview_ = PreviewPanel("dlgPreview");
    auto* backgroundlayout = new QVBoxLayout(background);
    backgroundlayout->addWidget(dlgimage_);
    backgroundlayout->addWidget(dlgsprite);
    backgroundlayout->addWidget(dlgpreview_);
    backgroundlayout->addStretch();

    auto* saving = new QGroupBox("Saving message");
    auto* savingsprite = new QPushButton("Sprite");
    savingsprite->setObjectName("savingSprite");
    savingpreview_ = PreviewPanel("savingPreview");
    auto* savinglayout = new QVBoxLayout(saving);
    savinglayout->addWidget(savingsprite);
    savinglayout->addWidget(savingpreview_);
    savinglayout->addStretch();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(background);
    layout->addWidget(saving);

    // clicked, unlike toggled, does not fire on ShowPage's setChecked; Fill calls ShowPreviews
    // itself once the widgets are set.
    connect(dlgimage_, &QCheckBox::clicked, this, &PreferencesDialog::ShowPreviews);
    connect(dlgsprite, &QPushButton::clicked, this, [this] { EditSprite("dlg.dxg"); });
    connect(savingsprite, &QPushButton::clicked, this, [this] { EditSprite("saving.dxg"); });
    return page;
}

int PreferencesDialog::Edit() {
    // The widgets are refilled from the current project on every Edit, so leftovers from a
    // cancelled session are discarded.
    Fill();
    return exec();
}

void PreferencesDialog::Fill() {
    const Project& project = document_.project();
    // Kept for ReadPage, which loads the page from the record with the same choices.
    choices_ = ChoicesOf(project);
    filling_ = true;
    pages_->setCurrentIndex(0);
    FillChooser(mainchar_, choices_.characters);
    FillChooser(menuroom_, choices_.rooms);
    FillChooser(defcursor_, choices_.cursors);
    FillChooser(handcursor_, choices_.cursors);
    FillChooser(fightmusic_, choices_.musics);
    const PrefsPage page = LoadPrefsPage(project.prefs, choices_);
    ShowPage(page);
    // edits_ keeps the page as shown; Store later works from it and from the page read at OK.
    edits_.Shown(page, ReadPage());
    // Selecting row 0 fires currentRowChanged only if the row changes, so ShowSoundName is also
    // called directly.
    sounds_->setCurrentRow(0);
    ShowSoundName();
    filling_ = false;
    // Called after filling_ is cleared, so previews always match the freshly shown checkbox.
    ShowPreviews();
}

void PreferencesDialog::ShowPage(const PrefsPage& page) {
    caption_->setText(Q(page.caption));
    resolution_->setCurrentIndex(page.resolution);
    fullscreen_->setChecked(page.fullscreen);
    music_->setChecked(page.music);
    cometopickup_->setChecked(page.cometopickup);
    showhints_->setChecked(page.showhints);
    showzonecaptions_->setChecked(page.showzonecaptions);
    quickmove_->setChecked(page.quickmove);
    speak_->setChecked(page.speak);
    messages_->setPlainText(Q(page.messages));
    Select(mainchar_, page.mainchar);
    startnewgame_->setChecked(page.startnewgame);
    gotomenu_->setChecked(!page.startnewgame);
    // Set explicitly because setChecked on the radio buttons emits toggled only when their state
    // actually changes.
    menuroom_->setEnabled(!page.startnewgame);
    Select(menuroom_, page.menuroom);
    Select(defcursor_, page.defcursor);
    Select(handcursor_, page.handcursor);
    Select(fightmusic_, page.fightmusic);
    musicvolume_->setValue(page.musicvolume);
    extravolume_->setValue(page.extravolume);
    dlgimage_->setChecked(page.dlgimage);
}

PrefsPage PreferencesDialog::ReadPage() const {
    // The page as the record holds it now, passed to StoredText and StoredLines together with the
    // edited text.
    const PrefsPage shown = LoadPrefsPage(document_.project().prefs, choices_);
    PrefsPage page;
    page.caption = StoredText(caption_->text(), shown.caption);
    page.resolution = resolution_->currentIndex();
    page.fullscreen = fullscreen_->isChecked();
    page.music = music_->isChecked();
    page.cometopickup = cometopickup_->isChecked();
    page.showhints = showhints_->isChecked();
    page.showzonecaptions = showzonecaptions_->isChecked();
    page.quickmove = quickmove_->isChecked();
    page.speak = speak_->isChecked();
    page.messages = StoredLines(messages_->toPlainText(), shown.messages);
    page.mainchar = Selected(mainchar_);
    page.startnewgame = startnewgame_->isChecked();
    page.menuroom = Selected(menuroom_);
    page.defcursor = Selected(defcursor_);
    page.handcursor = Selected(handcursor_);
    page.fightmusic = Selected(fightmusic_);
    page.musicvolume = musicvolume_->value();
    page.extravolume = extravolume_->value();
    page.dlgimage = dlgimage_->isChecked();
    return page;
}

void PreferencesDialog::Store() {
    try {
        const tprefsrec& now = document_.project().prefs;
        const PrefsPage page = ReadPage();
        // Both the page shown at Fill and the page read now are stored over the current record,
        // and StoreChangedFields combines them with that record into the one record set below.
        tprefsrec prefs = StoreChangedFields(StorePrefsPage(edits_.shown(), now),
                                             StorePrefsPage(page, now), now);
        document_.SetRecord(PrefsRef(), prefs, kTitle);
    } catch (const PageRefused& refused) {
        pages_->setCurrentIndex(refused.page);
        QMessageBox::warning(this, kTitle, refused.what());
        return;
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, e.what());
        return;
    }
    // The dialog closes only after the record was set without error.
    accept();
}

void PreferencesDialog::ShowSoundName() {
    const int row = sounds_->currentRow();
    const auto& items = document_.project().sounds.items;
    const QString name =
        row >= 0 && row < static_cast<int>(items.size()) ? Q(items[row].name) : QString();
    // Text is replaced only when it differs, so the field is not reset while it already shows the
    // right name.
    if (soundname_->text() != name) soundname_->setText(name);
}

bool PreferencesDialog::PushSounds(const WaveSet& after, const QString& text,
                                   const QString& mergekey) {
    // An unchanged sound set pushes no command and returns false.
    if (after == document_.project().sounds) return false;
    try {
        document_.Push(
            std::make_unique<GameSoundsCommand>(document_.project(), after, text, mergekey));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kTitle, e.what());
        return false;
    }
    return true;
}

void PreferencesDialog::RenameSound(const QString& name) {
    const int row = sounds_->currentRow();
    if (filling_ || row < 0) return;
    WaveSet after = document_.project().sounds;
    SoundAt(after, row).name = StoredText(name, SoundAt(after, row).name);
    PushSounds(after, "Rename game sound",
               QString("gamesound/%1/%2").arg(row).arg(reinterpret_cast<quintptr>(this)));
}

bool PreferencesDialog::LoadSoundFile(const QString& path) {
    const int row = sounds_->currentRow();
    if (row < 0) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QMessageBox::warning(this, kTitle, path + ": " + file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    WaveItem sound{QFileInfo(path).fileName().toStdString(),
                   std::vector<uint8_t>(bytes.begin(), bytes.end())};
    // Files are checked by decoding, so a file that cannot be played is refused before it reaches
    // the project.
    const std::string refused = audio::WaveDecodeError(sound.wav);
    if (!refused.empty()) {
        QMessageBox::warning(this, kTitle,
                             path + ": not a sound that can be played: " + Q(refused));
        return false;
    }
    WaveSet after = document_.project().sounds;
    // The whole item is replaced, so the sound's name becomes the chosen file's name.
    SoundAt(after, row) = std::move(sound);
    return PushSounds(after, "Game sound");
}

void PreferencesDialog::BrowseSound() {
    const QString path = QFileDialog::getOpenFileName(this, "Browse", QString(), "Waves (*.wav)");
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) LoadSoundFile(path);
}

void PreferencesDialog::PlaySound() {
    const int row = sounds_->currentRow();
    const auto& items = document_.project().sounds.items;
    if (row < 0 || row >= static_cast<int>(items.size())) return;
    // An empty string from PlayWave means playback started.
    const std::string failed = audio::PlayWave(items[row].wav);
    if (!failed.empty())
        QMessageBox::warning(this, kTitle,
                             "The sound " + Q(items[row].name) + " cannot be played: " + Q(failed));
}

void PreferencesDialog::ShowPreviews() {
    const StagedPackage& package = *document_.project().package;
    // The dialog preview follows the checkbox, while the saving preview is always shown.
    if (dlgimage_->isChecked())
        ShowSetPreview(dlgpreview_, package, "dlg.dxg");
    else
        ShowBlack(dlgpreview_);
    ShowSetPreview(savingpreview_, package, "saving.dxg");
}

void PreferencesDialog::EditSprite(const std::string& entry) {
    // The previews are refreshed once the sprite editor's Edit returns.
    sprite_.Edit(entry);
    ShowPreviews();
}

}  // namespace ondrel::editor
