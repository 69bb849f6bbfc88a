/*
 * Runs a window for one music entry, found by name at construction and then followed by its slot.
 * Browse copies a chosen file into the working folder's music folder and repoints the entry in one
 * pushed command, while OK only renames. Refresh runs on each document change to retitle the
 * window, update its fields, or close it once the slot is emptied. The file-wide player_owner
 * marks the window that last started playback. The 100 ms clock shows a position only there, and
 * Stop or the destructor halts only sound that window started.
 */
#include "music/music_editor.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "commands/change_group_command.h"
#include "commands/record_command.h"
#include "commands/work_file_command.h"
#include "dialogs/rename_question.h"
#include "mixer_audio.h"
#include "music/music_rules.h"
#include "ondrel/record_file.h"
#include "project/items.h"
#include "text/qt_text.h"
#include "window_kit/changed_fields.h"
#include "window_kit/ok_cancel_keys.h"
#include "window_kit/push_command.h"

namespace ondrel::editor {

namespace {

QString Q(const std::string& text) {
    return ShownQ(text);
}

// Every kind the player plays comes first, so that no music file is hidden when the dialog opens.
const char* const kMusicFilter =
    "Music files (*.mid *.mp3 *.mp2 *.ogg *.wav);;MP3 files (*.mp3);;MP2 files (*.mp2);;"
    "Midi sequences (*.mid);;Ogg files (*.ogg);;Waves (*.wav)";

// The program has one music player: the window that started it last owns it.
const MusicEditor* player_owner = nullptr;

// Another entry that plays a different file under the same file name.
bool FileNameUsedElsewhere(const Project& project, int slot, const std::string& filename,
                           const std::vector<uint8_t>& bytes) {
    // Only named entries in other slots with the same file name count. They are a conflict only
    // when that file exists in the working folder with different bytes, so picking an identical
    // file again asks nothing.
    for (int i = 0; i < static_cast<int>(project.musics.stored()); ++i) {
        const tmusicrec& other = project.musics[i];
        if (i == slot || other.name.empty() || other.filename != filename) continue;
        const std::string path = MusicFilePath(project.workfolder.path(), filename);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && ReadFileBytes(path) != bytes)
            return true;
    }
    return false;
}

}  // namespace

MusicEditor::MusicEditor(ProjectDocument& document, std::string name, QWidget* parent)
    : QWidget(parent), document_(document), name_(std::move(name)) {
    setWindowTitle(Q(name_) + "- Music editor");

    nameedit_ = new QLineEdit;
    nameedit_->setObjectName("name");
    filename_ = new QLabel;
    filename_->setObjectName("filename");
    auto* browse = new QPushButton("Browse");
    auto* save = new QPushButton("Save to file");
    time_ = new QLabel("00:00");
    time_->setObjectName("time");
    time_->setAlignment(Qt::AlignCenter);
    time_->setStyleSheet("background: black; color: silver; font-weight: bold;");
    auto* play = new QPushButton("Play");
    auto* stop = new QPushButton("Stop");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    auto* namerow = new QHBoxLayout;
    namerow->addWidget(new QLabel("Name :"));
    namerow->addWidget(nameedit_);
    // The file name has a line of its own so that a long one is not squeezed by the buttons.
    auto* filerow = new QHBoxLayout;
    filerow->addStretch();
    filerow->addWidget(browse);
    filerow->addWidget(save);
    auto* player = new QGroupBox("Player");
    auto* playerlayout = new QHBoxLayout(player);
    playerlayout->addWidget(time_, 1);
    playerlayout->addWidget(play);
    playerlayout->addWidget(stop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(namerow);
    layout->addWidget(filename_);
    layout->addLayout(filerow);
    layout->addWidget(player);
    layout->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &MusicEditor::Browse);
    connect(save, &QPushButton::clicked, this, &MusicEditor::SaveToFile);
    connect(play, &QPushButton::clicked, this, &MusicEditor::Play);
    connect(stop, &QPushButton::clicked, this, &MusicEditor::Stop);
    connect(buttons, &QDialogButtonBox::accepted, this, &MusicEditor::Accept);
    // Cancel closes without storing the typed name.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { CloseDocumentWindow(this); });
    BindOkCancelKeys(this, buttons->button(QDialogButtonBox::Ok),
                     buttons->button(QDialogButtonBox::Cancel));
    connect(&clock_, &QTimer::timeout, this, &MusicEditor::ShowTime);
    connect(&document_, &ProjectDocument::changed, this, &MusicEditor::Refresh);
    // ShowTime runs every 100 ms; in a window that does not own the player it keeps showing 00:00.
    clock_.start(100);

    // slot_ stays -1 when no entry has the name. The buttons then do nothing, and Refresh closes
    // the window at the first document change.
    slot_ = FindSlot(document_.project().musics, name_);
    nameedit_->setText(Q(name_));
    if (slot_ >= 0) {
        shownfile_ = document_.project().musics[slot_].filename;
        filename_->setText(Q(shownfile_));
        // edits_ records the form as first shown, so later calls can tell the author's edits from
        // values the document pushes in.
        edits_.Shown(MusicFormOf(document_.project().musics[slot_]), Form());
    }
}

MusicEditor::~MusicEditor() {
    // Stop halts sound only when this window owns the player, so closing one window leaves another
    // window's music playing.
    Stop();
}

bool MusicEditor::OwnsPlayer() const {
    return player_owner == this;
}

MusicForm MusicEditor::Form() const {
    return {nameedit_->text().toStdString()};
}

// Follows the entry in its slot: a rename retitles the window, "Name :" follows unless the
// author changed it, and the window closes when the entry is gone.
void MusicEditor::Refresh() {
    const Project& project = document_.project();
    // The window closes when its slot was never found, when the project is closed, or when the
    // slot's entry has been emptied.
    if (slot_ < 0 || !project.IsOpen() || project.musics[slot_].name.empty()) {
        CloseDocumentWindow(this);
        return;
    }
    const tmusicrec& now = project.musics[slot_];
    if (now.name != name_) {
        name_ = now.name;
        setWindowTitle(Q(name_) + "- Music editor");
    }
    const MusicForm fresh = MusicFormOf(now), before = Form();
    // The name field takes the stored name only when Follows allows it; Reshown then updates what
    // edits_ holds as shown.
    if (edits_.Follows(&MusicForm::name, fresh, before)) nameedit_->setText(Q(fresh.name));
    edits_.Reshown(fresh, before, Form());
    // shownfile_ lets the label be set only when the entry's file actually changed.
    if (now.filename != shownfile_) {
        shownfile_ = now.filename;
        filename_->setText("Filename : " + Q(shownfile_));
    }
}

void MusicEditor::ShowTime() {
    // A window without the player, or a player reporting no position, shows 0, which reads
    // "00:00".
    std::optional<int64_t> position = OwnsPlayer() ? audio::MusicPosition() : std::nullopt;
    time_->setText(Q(MusicTime(position.value_or(0))));
}

bool MusicEditor::ChooseFile(const QString& path) {
    if (slot_ < 0) return false;
    Project& project = document_.project();
    // Only the last path component is kept, so any source folder ends up stored as music/<name> in
    // the working folder.
    const std::string file = QFileInfo(path).fileName().toStdString();
    std::vector<uint8_t> bytes;
    try {
        // The bytes are read before anything is pushed, so an unreadable file changes nothing.
        bytes = ReadFileBytes(path.toStdString());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return false;
    }
    // Answering No leaves the entry and the working folder as they were.
    if (FileNameUsedElsewhere(project, slot_, file, bytes) &&
        QMessageBox::question(this, windowTitle(),
                              "Another music entry plays a different file named " + Q(file) +
                                  ". Replace it ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    tmusicrec after = project.musics[slot_];
    after.filename = file;
    auto group = std::make_unique<ChangeGroupCommand>("Music file of " + Q(name_));
    // The copied file and the record change share one group, so one undo removes both.
    group->Add(std::make_unique<WorkFileCommand>(project, "music/" + file, std::move(bytes), ""));
    group->Add(RecordChange(project, MusicRef(slot_), after));
    return PushCommand(this, document_, std::move(group));
}

bool MusicEditor::SaveFileAs(const QString& path) {
    if (slot_ < 0) return false;
    const Project& project = document_.project();
    try {
        // The entry's stored file is copied byte for byte to the chosen path; read or write errors
        // are shown and false is returned.
        WriteFileBytes(path.toStdString(),
                       ReadFileBytes(MusicFilePath(project.workfolder.path(),
                                                   project.musics[slot_].filename)));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), Q(e.what()));
        return false;
    }
    return true;
}

bool MusicEditor::Play() {
    if (slot_ < 0) return false;
    const Project& project = document_.project();
    const std::string reason = audio::PlayMusicFile(
        MusicFilePath(project.workfolder.path(), project.musics[slot_].filename));
    // Whatever played before has stopped, whichever window started it.
    player_owner = reason.empty() ? this : nullptr;
    if (!reason.empty()) QMessageBox::warning(this, windowTitle(), "Cannot play: " + Q(reason));
    return reason.empty();
}

// Stops the player only when this window started what it plays.
void MusicEditor::Stop() {
    if (OwnsPlayer()) {
        audio::StopMusic();
        player_owner = nullptr;
    }
    // Calling ShowTime at once resets the label without waiting for the next clock tick.
    ShowTime();
}

void MusicEditor::Browse() {
    QString path = QFileDialog::getOpenFileName(this, "Open music file", QString(), kMusicFilter);
    if (!path.isEmpty()) ChooseFile(path);
}

void MusicEditor::SaveToFile() {
    QString path = QFileDialog::getSaveFileName(this, "Save music file as", QString(),
                                                kMusicFilter);
    if (!path.isEmpty()) SaveFileAs(path);
}

void MusicEditor::Accept() {
    if (slot_ < 0) {
        CloseDocumentWindow(this);
        return;
    }
    Project& project = document_.project();
    const tmusicrec now = project.musics[slot_];
    const MusicForm form = Form();
    // Nothing is stored when the name was never touched or equals the stored one; the window just
    // closes.
    if (!edits_.AnyTouched(form) || form.name == now.name) {
        CloseDocumentWindow(this);
        return;
    }
    // A rename problem is shown, and the window stays open so the name can be corrected.
    if (auto problem = RenameProblem(project, Table::Music, slot_, form.name)) {
        QMessageBox::warning(this, windowTitle(), Q(*problem));
        return;
    }
    // The record to store comes from the form as shown, the form as typed and the record now
    // stored.
    const tmusicrec after = StoreChangedFields(StoreMusicForm(now, edits_.shown()),
                                               StoreMusicForm(now, form), now);
    ChangedRecords edits;
    edits.musics.emplace(slot_, after);
    // When RenameItem returns false the window stays open.
    if (!RenameItem(this, document_, {RenameKind::Music, now.name, after.name, slot_},
                    std::move(edits), "Music editor of " + Q(now.name)))
        return;
    CloseDocumentWindow(this);
}

}  // namespace ondrel::editor
