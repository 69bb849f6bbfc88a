#pragma once

// The editor's frame window: menu, tool bar, the tree of everything in the game and the document
// area in which item editors open.

#include <QMainWindow>
#include <string>

#include "commands/project_document.h"
#include "frame/frame_dialogs.h"
#include "frame/tree_icons.h"
#include "lint/finding.h"
#include "project/project.h"
#include "window_kit/item_windows.h"

class QAction;
class QMdiArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace ondrel::editor {

class ProblemsWindow;

inline constexpr const char* kFrameCaption = "Ondrel 1.01";

class Tmainform : public QMainWindow {
    Q_OBJECT

  public:
    // `programfolder` holds "ondrel.ini" and, unless the settings name another, the player; the
    // editor's own files lie in its ProgramFilesFolder.
    Tmainform(Project& project, std::string programfolder, QWidget* parent = nullptr);

    // Reads the settings and opens the start-up package: "testpath", else `firstargument`.
    void Start(const QString& firstargument);

    // Loads the package into a new project that replaces the open one only when it loaded
    // whole; otherwise the error is shown and the open game stays. Returns whether it loaded.
    bool LoadPackage(const QString& path);
    void BuildTree();

    // Open and New game after their file dialogs: the chosen path.
    bool OpenGameFile(const QString& path);
    bool CreateGame(const QString& path);

    // The Saving dialog; returns whether the game was saved.
    bool SaveGame();
    // Saves, checks the game into the log window and, when no error was found, starts the player.
    void DebugCheck();

    ProjectDocument& document() { return document_; }
    ItemWindows& itemWindows() { return itemwindows_; }
    FrameDialogs& dialogs() { return dialogs_; }
    // The folder of the editor's own files (click sound, marker pictures, guide).
    const std::string& programFolder() const { return filesfolder_; }
    QTreeWidget* tree() const { return tree_; }
    QMdiArea* documents() const { return documents_; }
    ProblemsWindow* problemsWindow() const { return problemswindow_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void OpenGame();
    void NewGame();
    void AddItem();
    void RemoveItem();
    void OpenItem(QTreeWidgetItem* node);
    void RefreshTreeNames();
    void SetCaption();
    void ShowDocument(QWidget* window);
    void ShowProblems();
    void OpenFinding(const lint::Finding& finding);
    void SetGameOpen(bool open);
    void SwapProject(Project&& fresh, bool saved = true);
    bool AskOpenReadOnly(const QString& path, const LockHolder& holder);
    bool AskRecover(const QString& path);
    bool ConfirmDiscardChanges();
    void StartPlayer();
    void ExportGame();
    QString GameFolder() const;

    Project& project_;
    ProjectDocument document_;
    std::string programfolder_;
    std::string filesfolder_;
    FrameDialogs dialogs_;
    ItemWindows itemwindows_;
    TreeIcons treeicons_;

    QTreeWidget* tree_;
    QMdiArea* documents_;
    QAction* newgame_;
    QAction* open_;
    QAction* save_;
    QAction* debug_;
    QAction* exit_;
    QAction* export_;
    QAction* testgame_;
    QAction* help_;
    QAction* about_;
    QAction* guide_;
    QAction* add_;
    QAction* remove_;
    QAction* refresh_;
    QAction* undo_;
    QAction* redo_;
    std::vector<TreeNode> shownnodes_;  // what the tree shows, to notice a change of names
    QAction* problems_;
    ProblemsWindow* problemswindow_ = nullptr;
};

}  // namespace ondrel::editor
