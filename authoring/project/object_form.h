#pragma once

// The object editor's form without its widgets: what its controls show for a record, and how
// OK stores them back into the record.

#include <cstdint>
#include <string>

#include "ondrel/records.h"

namespace ondrel::editor {

// "Mouse colission": one of four choices.
enum class Collision { Inactive, Transparent, Mask, External };

struct ObjectForm {
    std::string name, hint, resobject;
    std::string cursor;  // empty: no cursor selected, the record keeps its own
    int32_t hotspotx = 0, hotspoty = 0, hintx = 0, hinty = 0, invhotspotx = 0, invhotspoty = 0;
    bool perspective = false;
    int minsize = 0, maxsize = 0, walkspeed = 0;
    Collision collision = Collision::Transparent;
    std::string extmask;
    bool constdepth = true;
    int depth = 0, border = 0, behinddepth = 0, frontdepth = 0;
    bool animated = false;
    int alpha = 255, imagespeed = 0, interval = 0;
    std::string sprite, invsprite, dropsprite;
    std::string walkleft, walkright, walkup, walkdown;
    std::string standleft, standright, standup, standdown;
    bool operator==(const ObjectForm&) const = default;
};

// The controls as loading fills them: the collision choice (an external mask wins over the
// mask-only flag; an inactive object is "Object is inactive" whatever else it holds), and an
// interval of 0 while the object is not animated.
ObjectForm FormOf(const tobjrec& record);

// `record` with the fields the form owns replaced; every other field (the events above all)
// as it was. Texts are cut to their stored length. A character's `sprite` becomes its walk-left
// sprite, so the player starts it with the walk-left sprite last chosen.
tobjrec StoreForm(tobjrec record, const ObjectForm& form);

// The sprite fields a character shows its walk-left choice in at once.
tobjrec WithWalkLeftSprite(tobjrec record, const std::string& walkleft);

}  // namespace ondrel::editor
