/*
 * Runs the editor's main window. Actions and menus are wired to handlers that open, create, save,
 * check and export a game package, and the left tree lists the project's items so they can be
 * added, removed and opened as editors in the document area. project_ refers to an outside Project
 * whose contents SwapProject replaces as a whole, while document_ wraps it for undo and sends the
 * changed and failed signals. Every load goes through LoadPackage or CreateGame, followed by
 * SetCaption, SetGameOpen(true) and BuildTree in that order. Each tree item stores its node's raw
 * text and icon number as item data, and RefOf turns an item back into the NodeRef that the
 * project functions take.
 */
#include "frame/tmainform.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <filesystem>

#include "commands/item_commands.h"
#include "frame/export_game.h"
#include "frame/game_file_dialog.h"
#include "frame/register_item_windows.h"
#include "frame/tree_icons.h"
#include "help/user_guide.h"
#include "lint/game_check.h"
#include "lint/references.h"
#include "problems/confirm_remove.h"
#include "problems/problems_window.h"
#include "project/items.h"
#include "project/load_project.h"
#include "project/new_game.h"
#include "project/recovery.h"
#include "project/tree_nodes.h"
#include "text/qt_text.h"

namespace ondrel::editor {

namespace {

// These are item-data roles for the icon number and the raw stored text, kept apart from the
// displayed text so that lookups compare the stored form and not its display form.
constexpr int kIconRole = Qt::UserRole;
constexpr int kBytesRole = Qt::UserRole + 1;  // the node's text as stored

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Used both when offering to open a held file read-only and when creating a game fails because
// another process holds the lock.
QString HeldMessage(const QString& path, const LockHolder& holder) {
    return FileNameOf(path) + " is open in another Ondrel editor (process " +
           QString::number(holder.pid) + ")";
}

// Rebuilds the project-side reference of a tree item from its stored data: the node's text and
// icon, plus the parent's stored text for a child; a top-level node keeps the default parent.
NodeRef RefOf(const QTreeWidgetItem* node) {
    NodeRef ref;
    ref.text = BytesOf(node->data(0, kBytesRole));
    ref.icon = node->data(0, kIconRole).toInt();
    if (node->parent()) ref.parent = BytesOf(node->parent()->data(0, kBytesRole));
    return ref;
}

// Creates the Qt item for a node and its whole subtree recursively; the caller owns the returned
// item, and addTopLevelItem hands it to the tree.
QTreeWidgetItem* MakeNode(const TreeNode& node, const TreeIcons& icons) {
    auto* item = new QTreeWidgetItem(QStringList{ShownQ(node.text)});
    item->setData(0, kIconRole, node.icon);
    item->setData(0, kBytesRole, BytesData(node.text));
    item->setIcon(0, icons.For(node.icon));
    for (const auto& child : node.children) item->addChild(MakeNode(child, icons));
    return item;
}

}  // namespace

// Members initialise in the order they are declared in the header, so document_ exists before
// dialogs_ takes it, and filesfolder_ is derived from programfolder_ after the move into that
// member.
Tmainform::Tmainform(Project& project, std::string programfolder, QWidget* parent)
    : QMainWindow(parent),
      project_(project),
      document_(project),
      programfolder_(std::move(programfolder)),
      filesfolder_(ProgramFilesFolder(programfolder_)),
      dialogs_(document_, this),
      treeicons_(style()) {
    setWindowTitle(kFrameCaption);
    tree_ = new QTreeWidget;
    tree_->setObjectName("tree");
    tree_->setHeaderHidden(true);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Double-click opens an item editor (connected below), so in-place editing must not take that
    // gesture.
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    documents_ = new QMdiArea;
    documents_->setObjectName("documents");
    auto* splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(documents_);
    splitter->setStretchFactor(1, 1);
    // These are the starting pixel widths of tree and document area; stretch factor 1 gives any
    // later growth to the documents.
    splitter->setSizes({280, 1000});
    setCentralWidget(splitter);
    resize(1024, 768);  // the size to come back to from maximised, or without a window manager

    CreateActions();
    CreateMenus();
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* node) { OpenItem(node); });
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right-click first makes the node under the pointer current, because Add and Remove act
        // on the current item; on empty space the current item stays as it was.
        if (QTreeWidgetItem* node = tree_->itemAt(at)) tree_->setCurrentItem(node);
        QMenu menu;
        menu.addActions({add_, remove_, refresh_});
        menu.exec(tree_->viewport()->mapToGlobal(at));
    });
    // Each change, undo or redo may rename, add or remove items, so the tree is compared with the
    // project and rebuilt only when needed.
    connect(&document_, &ProjectDocument::changed, this, &Tmainform::RefreshTreeNames);
    connect(&document_, &ProjectDocument::failed, this,
            [this](const QString& message) { QMessageBox::critical(this, kFrameCaption, message); });
    RegisterItemWindows(*this);
    // Starts with no game: the tree and the game actions stay disabled until a package loads.
    SetGameOpen(false);
}

void Tmainform::CreateActions() {
    const QStyle* style = this->style();
    newgame_ = new QAction(style->standardIcon(QStyle::SP_FileIcon), "New game", this);
    open_ = new QAction(style->standardIcon(QStyle::SP_DialogOpenButton), "Open", this);
    save_ = new QAction(style->standardIcon(QStyle::SP_DialogSaveButton), "Save", this);
    debug_ = new QAction(style->standardIcon(QStyle::SP_MediaPlay), "Debug and run", this);
    exit_ = new QAction("Exit", this);
    export_ = new QAction("Export game...", this);
    export_->setObjectName("Export game");
    testgame_ = new QAction("Test gamefile", this);
    help_ = new QAction("Help", this);
    about_ = new QAction("About", this);
    add_ = new QAction("Add", this);
    remove_ = new QAction("Remove", this);
    refresh_ = new QAction("Refresh tree", this);
    guide_ = new QAction("User guide", this);
    // Undo and redo are created by the document's undo stack, so their enabled state and text
    // follow that stack.
    undo_ = document_.stack()->createUndoAction(this, "Undo");
    undo_->setObjectName("Undo");
    redo_ = document_.stack()->createRedoAction(this, "Redo");
    redo_->setObjectName("Redo");
    problems_ = new QAction("Problems", this);
    // These object names equal the labels; export_ was named separately above, without its
    // trailing dots.
    for (QAction* action :
         {newgame_, open_, save_, debug_, add_, remove_, refresh_, problems_, testgame_, guide_})
        action->setObjectName(action->text());
    // Spelled out rather than the platform's standard keys, which differ between desktops.
    newgame_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    open_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    guide_->setShortcut(QKeySequence(Qt::Key_F1));
    testgame_->setShortcut(QKeySequence(Qt::Key_F5));

    connect(newgame_, &QAction::triggered, this, &Tmainform::NewGame);
    connect(open_, &QAction::triggered, this, &Tmainform::OpenGame);
    connect(save_, &QAction::triggered, this, &Tmainform::SaveGame);
    // Tool-bar Debug and menu Test gamefile run the same check; only Test gamefile has F5.
    connect(debug_, &QAction::triggered, this, &Tmainform::DebugCheck);
    connect(testgame_, &QAction::triggered, this, &Tmainform::DebugCheck);
    connect(exit_, &QAction::triggered, this, &QWidget::close);
    connect(export_, &QAction::triggered, this, &Tmainform::ExportGame);
    connect(help_, &QAction::triggered, this, [this] {
        QMessageBox::information(
            this, kFrameCaption,
            "Help is still under construction. Please check for latest versions soon");
    });
    // The about dialog runs modally each time it is triggered.
    connect(about_, &QAction::triggered, dialogs_.about, &QDialog::exec);
    connect(guide_, &QAction::triggered, this, [this] { ShowUserGuide(this, Q(filesfolder_)); });
    connect(add_, &QAction::triggered, this, &Tmainform::AddItem);
    connect(remove_, &QAction::triggered, this, &Tmainform::RemoveItem);
    connect(refresh_, &QAction::triggered, this, &Tmainform::BuildTree);
    connect(problems_, &QAction::triggered, this, &Tmainform::ShowProblems);
}

void Tmainform::CreateMenus() {
    QMenu* file = menuBar()->addMenu("File");
    file->addActions({newgame_, open_, save_});
    file->addSeparator();
    file->addAction(export_);
    file->addSeparator();
    file->addAction(exit_);
    menuBar()->addMenu("Edit")->addActions({undo_, redo_});
    menuBar()->addMenu("Tools")->addActions({testgame_, problems_});
    QMenu* help = menuBar()->addMenu("Help");
    help->addAction(help_);
    help->addAction(guide_);
    help->addAction(about_);

    // The tool bar reuses the same action objects, so SetGameOpen enables or disables menu entries
    // and tool buttons together.
    QToolBar* tools = addToolBar("Tools");
    tools->setObjectName("toolbar");
    tools->addActions({newgame_, open_, save_});
    tools->addSeparator();
    tools->addAction(debug_);
}

// The settings are read even when no package opens, so a later New game or Open uses them; a
// failed start-up load leaves the frame in its no-game state.
void Tmainform::Start(const QString& firstargument) {
    std::string ini = (std::filesystem::path(programfolder_) / "ondrel.ini").string();
    project_.settings = ReadSettings(ini);
    QString path = Q(StartupPackage(project_.settings, firstargument.toStdString()));
    if (!path.isEmpty() && LoadPackage(path)) {
        SetCaption();
        SetGameOpen(true);
        BuildTree();
    }
}

bool Tmainform::LoadPackage(const QString& path) {
    try {
        const std::string file = path.toStdString();
        // The lock is tried first; without it the user may still open the file read-only, and
        // declining returns false with the current game untouched.
        LockResult lock = LockGame(file);
        if (!lock.lock && !AskOpenReadOnly(path, lock.holder)) return false;
        Project fresh;
        bool recovered = false;
        // Recovery is offered only while this editor holds the lock.
        if (lock.lock) {
            // A left folder that is not recovered goes away with `left`.
            if (std::optional<WorkFolder> left = FindLeftWork(file); left && AskRecover(path)) {
                fresh = RecoverProject(file, std::move(*left), project_.settings);
                recovered = true;
            }
        }
        // A normal load follows when there was nothing to recover or the user chose Discard; a
        // read-only open gets a newly created work folder instead of the one kept for the file.
        if (!fresh.IsOpen())
            fresh = LoadProject(file, project_.settings,
                                lock.lock ? KeptWorkFolder(file) : WorkFolder::Create());
        fresh.lock = std::move(lock.lock);
        // readonly comes from the lock alone, so SaveGame refuses exactly when no lock is held.
        fresh.readonly = !fresh.lock;
        // After a recovery saved is false, so the document is reset as holding unsaved changes and
        // closing or opening asks to save them.
        SwapProject(std::move(fresh), !recovered);
        return true;
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kFrameCaption, Q(e.what()));
        return false;
    }
}

bool Tmainform::AskOpenReadOnly(const QString& path, const LockHolder& holder) {
    QMessageBox box(QMessageBox::Warning, kFrameCaption, HeldMessage(path, holder),
                    QMessageBox::Open | QMessageBox::Cancel, this);
    box.setInformativeText("Opened read-only, it cannot be saved here.");
    box.button(QMessageBox::Open)->setText("Open read-only");
    // Cancel is the default, so Enter does not open a file held elsewhere.
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Open;
}

bool Tmainform::AskRecover(const QString& path) {
    QMessageBox box(QMessageBox::Question, kFrameCaption,
                    "Recover unsaved changes of " + FileNameOf(path) + "?",
                    QMessageBox::Yes | QMessageBox::Discard, this);
    box.setInformativeText("An editor ended without saving them.");
    box.button(QMessageBox::Yes)->setText("Recover");
    // Recover is the default because the other choice, Discard, lets the left work go.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void Tmainform::SwapProject(Project&& fresh, bool saved) {
    // Document windows were made for the old project, so all of them close before the swap.
    documents_->closeAllSubWindows();
    // Settings belong to the editor and not to a package, so they move across into the new
    // project.
    Settings settings = std::move(project_.settings);
    project_ = std::move(fresh);
    project_.settings = std::move(settings);
    document_.Reset(saved);
    // The problems list is refreshed only while it is shown; ShowProblems refreshes it whenever it
    // is opened.
    if (problemswindow_ && problemswindow_->isVisible()) problemswindow_->Refresh();
}

void Tmainform::BuildTree() {
    tree_->clear();
    // shownnodes_ keeps what was built, so RefreshTreeNames can skip the rebuild when no name
    // changed.
    shownnodes_ = BuildTreeNodes(project_);
    for (const auto& node : shownnodes_) tree_->addTopLevelItem(MakeNode(node, treeicons_));
    tree_->expandAll();
}

// After a change, undo or redo: rebuild the tree when the items it names changed, and select
// the node that was selected again.
void Tmainform::RefreshTreeNames() {
    // A disabled tree means no game is shown yet, so there is nothing to update.
    if (!project_.IsOpen() || !tree_->isEnabled()) return;
    std::vector<TreeNode> nodes = BuildTreeNodes(project_);
    if (nodes == shownnodes_) return;
    QTreeWidgetItem* current = tree_->currentItem();
    NodeRef selected = current ? RefOf(current) : NodeRef{};
    BuildTree();
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        NodeRef ref = RefOf(*it);
        // Matching is by text and parent text, not by pointer, because BuildTree deleted the old
        // items; the first match wins, and with no match, for example after a removal, the current
        // node is whatever the rebuilt tree has.
        if (ref.text == selected.text && ref.parent == selected.parent) {
            tree_->setCurrentItem(*it);
            break;
        }
    }
}

void Tmainform::SetCaption() {
    setWindowTitle(QString(kFrameCaption) + " - " + FileNameOf(Q(project_.PackagePath())) +
                   (project_.readonly ? " (read-only)" : ""));
}

void Tmainform::SetGameOpen(bool open) {
    tree_->setEnabled(open);
    // Save stays disabled for a read-only project, while Debug, Export, Test and Problems remain
    // usable.
    save_->setEnabled(open && !project_.readonly);
    debug_->setEnabled(open);
    export_->setEnabled(open);
    testgame_->setEnabled(open);
    problems_->setEnabled(open);
}

QString Tmainform::GameFolder() const {
    // Empty when no game is open, so the file dialogs start without a folder.
    return project_.IsOpen() ? QFileInfo(Q(project_.PackagePath())).absolutePath() : QString();
}

// Returns whether the caller may drop the current project: true with no changes, on No, or after a
// successful save; false on Cancel or when the save fails. A read-only project cannot be saved, so
// it is only asked Yes or No to discard.
bool Tmainform::ConfirmDiscardChanges() {
    if (!document_.HasUnsavedChanges()) return true;
    QString name = FileNameOf(Q(project_.PackagePath()));
    if (project_.readonly)
        return QMessageBox::question(this, kFrameCaption,
                                     name + " is open read-only: discard the changes made to it ?",
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    auto answer = QMessageBox::question(this, kFrameCaption, "Save changes to " + name + " ?",
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel) return false;
    if (answer == QMessageBox::Yes) return SaveGame();
    return true;
}

void Tmainform::OpenGame() {
    if (!ConfirmDiscardChanges()) return;
    QString path = ChooseGameFile(this, "Open game file", GameFolder(), true);
    if (!path.isEmpty()) OpenGameFile(path);
}

bool Tmainform::OpenGameFile(const QString& path) {
    if (!LoadPackage(path)) return false;
    SetCaption();
    SetGameOpen(true);
    BuildTree();
    return true;
}

void Tmainform::NewGame() {
    if (!ConfirmDiscardChanges()) return;
    QString path = ChooseGameFile(this, "Create new game", GameFolder(), false);
    if (path.isEmpty()) return;
    // The save dialog was told not to confirm overwrites, so the question is asked here, and only
    // for a file that already exists.
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, kFrameCaption, "Overwrite existing file : " + path + " ?",
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    CreateGame(path);
}

bool Tmainform::CreateGame(const QString& path) {
    try {
        const std::string file = path.toStdString();
        LockResult lock = LockGame(file);
        // Unlike opening, a held file gives no read-only choice, because a new game has to be
        // written.
        if (!lock.lock) {
            QMessageBox::critical(this, kFrameCaption, HeldMessage(path, lock.holder));
            return false;
        }
        // The click sound is read from the editor's own files folder and handed to the new game.
        std::vector<uint8_t> click = ReadClickWave(filesfolder_);
        Project fresh = editor::NewGame(file, project_.settings, click, KeptWorkFolder(file));
        fresh.lock = std::move(lock.lock);
        SwapProject(std::move(fresh));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kFrameCaption, Q(e.what()));
        return false;
    }
    SetCaption();
    SetGameOpen(true);
    // The new game is saved at once so the package exists on disk; the result is whether that save
    // succeeded, and the game stays open either way.
    bool saved = SaveGame();
    BuildTree();
    return saved;
}

bool Tmainform::SaveGame() {
    if (!project_.IsOpen()) return false;
    const QString name = FileNameOf(Q(project_.PackagePath()));
    if (project_.readonly) {
        QMessageBox::information(this, kFrameCaption,
                                 name + " is open read-only (another Ondrel editor has it): "
                                        "it cannot be saved here.");
        return false;
    }
    // The user is asked only when the file changed since diskstamp; No is the default and cancels
    // the save.
    if (ChangedOnDisk(project_.PackagePath(), project_.diskstamp) &&
        QMessageBox::question(this, kFrameCaption,
                              name + " was changed on disk since it was opened or last saved. "
                                     "Replace it with the game as the editor has it ?",
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return false;
    // The Saving dialog does the writing, and MarkSaved follows only its success, so a failed save
    // keeps the unsaved state.
    if (!dialogs_.saving->Run()) return false;
    document_.MarkSaved();
    return true;
}

void Tmainform::DebugCheck() {
    // Read-only, the game file is tested as it is; with changes, SaveGame says why it cannot be.
    const bool mustsave = !project_.readonly || document_.HasUnsavedChanges();
    // For example, a read-only game with no changes skips the save and checks the file as it is on
    // disk, while a read-only game with changes stops here because SaveGame refuses.
    if (mustsave && !SaveGame()) return;
    DebugLogWindow* log = dialogs_.debuglog;
    // The log is centred on the frame only when it is not already shown, so a log the user moved
    // stays where it is.
    if (!log->isVisible()) log->move(geometry().center() - log->rect().center());
    log->show();
    log->raise();
    // The log is cleared before the check runs, so it never shows lines from an earlier run.
    log->Clear();
    lint::MixerProbe audio;
    DebugLog result = lint::CheckGame(project_, audio);
    log->AddLines(result.lines);
    // When errors were found, the log stays open with its lines and the player is not started.
    if (!result.checkok) return;
    log->close();
    StartPlayer();
}

void Tmainform::StartPlayer() {
    QString engine = Q(EnginePath(project_.settings, programfolder_));
    // An argument list and no shell: no path can change the command.
    if (!QProcess::startDetached(engine, {Q(project_.PackagePath())}))
        QMessageBox::critical(this, kFrameCaption, "Cannot start the player: " + engine);
}

// Exports the package as saved; unsaved changes are saved first.
void Tmainform::ExportGame() {
    // A refused or failed save, including a read-only project with changes, cancels the export.
    if (!project_.IsOpen() || (document_.HasUnsavedChanges() && !SaveGame())) return;
    editor::ExportGame(this, Q(project_.PackagePath()), GameFolder());
}

void Tmainform::AddItem() {
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node || !project_.IsOpen()) return;
    // Only a node that CategoryOf maps to a category accepts Add; every other node does nothing.
    auto category = CategoryOf(RefOf(node));
    if (!category) return;
    // Copied now because the push triggers RefreshTreeNames, whose rebuild deletes node.
    const std::string node_text = RefOf(node).text;
    std::string name;
    try {
        // name goes to the command and is then matched against node texts below to find the new
        // item.
        document_.Push(AddItemCommand(project_, *category, name));
    } catch (const TableFull& e) {
        QMessageBox::information(this, kFrameCaption, Q(e.what()));
        return;
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kFrameCaption, Q(e.what()));
        return;
    }
    // For music the new item is neither selected nor opened.
    if (*category == Category::Music) return;
    // The push rebuilt the tree; find the new node under the same category.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        NodeRef ref = RefOf(*it);
        // Comparing with node_text matches only direct children of the category node the user
        // chose.
        if (ref.text == name && ref.parent == node_text) {
            tree_->setCurrentItem(*it);
            OpenItem(*it);
            return;
        }
    }
}

void Tmainform::RemoveItem() {
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node || !project_.IsOpen()) return;
    auto table = TableOfItemNode(RefOf(node));
    if (!table) return;
    const std::string name = RefOf(node).text;
    // The confirmation is given what lint::WhoNames finds for the item; declining leaves the
    // project unchanged.
    if (!ConfirmRemove(this, kFrameCaption, ShownQ(name), lint::WhoNames(project_, *table, name)))
        return;
    try {
        document_.Push(RemoveItemCommand(project_, *table, name));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, kFrameCaption, Q(e.what()));
        return;
    }
}

void Tmainform::OpenItem(QTreeWidgetItem* node) {
    if (!node || !project_.IsOpen()) return;
    NodeRef ref = RefOf(node);
    auto kind = ItemKindOf(ref);
    if (!kind) return;
    // Open returns null for the modal entries such as Languages or Inventory, and ShowDocument
    // ignores null.
    ShowDocument(itemwindows_.Open(*kind, ref.text));
}

void Tmainform::ShowDocument(QWidget* window) {
    if (!window) return;
    // Set before adding, so closing the editor deletes it instead of hiding it; the SwapProject
    // call to closeAllSubWindows then disposes of the editors too.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = documents_->addSubWindow(window);
    sub->show();
}

void Tmainform::ShowProblems() {
    // Created once, on first use, and kept; its callback opens the item of a finding the user
    // picks.
    if (!problemswindow_)
        problemswindow_ = new ProblemsWindow(
            project_, [this](const lint::Finding& f) { OpenFinding(f); }, this);
    problemswindow_->Refresh();
    problemswindow_->show();
    problemswindow_->raise();
}

void Tmainform::OpenFinding(const lint::Finding& finding) {
    const QString where = ShownQ(finding.where);
    // A finding tied to no item cannot open an editor, so it is only reported in the status bar.
    if (!finding.item)
        statusBar()->showMessage(where + " belongs to no item");
    else
        ShowDocument(itemwindows_.Open(*finding.item, finding.itemname));
}

void Tmainform::closeEvent(QCloseEvent* event) {
    // Cancel in the save question, or a failed save, keeps the editor open.
    if (ConfirmDiscardChanges())
        event->accept();
    else
        event->ignore();
}

}  // namespace ondrel::editor
