#pragma once

// Where an object's `sprite` and `extmask` live: the folder of the object that `resobject` names,
// or the object's own folder for "<self>", as the player loads them.

#include <string>

#include "ondrel/records.h"
#include "ondrel/vocabulary.h"

namespace ondrel::editor {

inline std::string SpriteFolder(const std::string& name, const std::string& resobject) {
    return "objects\\" + (resobject == words::kSelf ? name : resobject) + "\\";
}

inline std::string SpriteFolder(const tobjrec& object) {
    return SpriteFolder(object.name, object.resobject);
}

}  // namespace ondrel::editor
