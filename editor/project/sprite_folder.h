#pragma once

// Where an object's `sprite` and `extmask` live: the folder of the object that `resobject` names,
// or the object's own folder for "<self>", as the player loads them.

#include <string>

#include "ondrel/records.h"
#include "ondrel/vocabulary.h"

namespace ondrel::editor {

inline std::string SpriteFolder(const tobjrec& object) {
    const std::string& owner = object.resobject == words::kSelf ? object.name : object.resobject;
    return "objects\\" + owner + "\\";
}

}  // namespace ondrel::editor
