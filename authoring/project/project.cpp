/*
 * Unsaved means changed package entries or recovered work while open.
 */
#include "project/project.h"

namespace ondrel::editor {

bool Project::HasUnsavedChanges() const {
    return IsOpen() && (package->HasChanges() || recovered_);
}

}  // namespace ondrel::editor
