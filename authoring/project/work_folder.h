#pragma once

// A folder of its own for one open game, so that loading a second game never overwrites the
// record files or music of the game still open. Removed with its contents when the owner goes
// away. A kept folder lies outside the temporary folder and is held (flock on "owner.lock") for
// as long as its owner lives, so that after a crash the next editor can tell it was left behind.

#include <filesystem>
#include <optional>
#include <string>

namespace ondrel::editor {

class WorkFolder {
  public:
    WorkFolder() = default;  // none yet
    // A new folder with an empty "music" subfolder under the process's temporary folder; throws
    // IoError when it cannot be made.
    static WorkFolder Create();
    // The same under `parent`, held by this process, naming the game at `package` in its file
    // "game".
    static WorkFolder CreateKept(const std::filesystem::path& parent, const std::string& package);
    // Takes over a kept folder whose owner has ended; nothing while its owner still holds it.
    static std::optional<WorkFolder> Adopt(const std::filesystem::path& folder);

    ~WorkFolder();
    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Ends with a separator; empty when none was created.
    const std::string& path() const { return path_; }
    bool kept() const { return ownerfd_ >= 0; }

  private:
    void remove() noexcept;
    std::string path_;
    int ownerfd_ = -1;
};

// The game a kept folder names, or empty.
std::string GameOfKeptFolder(const std::filesystem::path& folder);

}  // namespace ondrel::editor
