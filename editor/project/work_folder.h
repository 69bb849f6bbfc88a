#pragma once

// A folder of its own for one open game under the process's working folder, so that loading a
// second game never overwrites the record files or music of the game still open. Removed with its
// contents when the owner goes away.

#include <string>

namespace ondrel::editor {

class WorkFolder {
  public:
    WorkFolder() = default;  // none yet
    // A new folder with an empty "music" subfolder; throws IoError when it cannot be made.
    static WorkFolder Create();
    ~WorkFolder();
    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&& other) noexcept;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Ends with a separator; empty when none was created.
    const std::string& path() const { return path_; }

  private:
    void remove() noexcept;
    std::string path_;
};

}  // namespace ondrel::editor
