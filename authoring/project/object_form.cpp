/*
 * Translates between an object record and the values of the object editor's form. FormOf copies a
 * record into the form, deriving the collision choice from three record fields and hiding the
 * interval of objects that are not animated. StoreForm works on a copy of the record, overwriting
 * the form's fields, clamping numbers to the 16-bit range and cutting texts to 30 or 255.
 * WithWalkLeftSprite applies the same sprite rule StoreForm uses for characters.
 */
#include "project/object_form.h"

#include <algorithm>
#include <limits>

#include "ondrel/utf8.h"

namespace ondrel::editor {

namespace {

// Clamps rather than wraps: 40000 stores as 32767 and -40000 as -32768.
int16_t Short(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max()));
}

std::string Cut(const std::string& text, std::size_t max) {
    return std::string(CutText(text, max));
}

}  // namespace

ObjectForm FormOf(const tobjrec& r) {
    ObjectForm f;
    f.name = r.name;
    f.hint = r.hint;
    f.resobject = r.resobject;
    f.cursor = r.cursor;
    f.hotspotx = r.hotspotx;
    f.hotspoty = r.hotspoty;
    f.hintx = r.hintx;
    f.hinty = r.hinty;
    f.invhotspotx = r.invhotspotx;
    f.invhotspoty = r.invhotspoty;
    f.perspective = r.perspective;
    f.minsize = r.minsize;
    f.maxsize = r.maxsize;
    f.walkspeed = r.walkspeed;
    // The order sets precedence: an inactive record is Inactive whatever its mask fields, and an
    // active one with both an external mask and maskonly is External.
    if (!r.active)
        f.collision = Collision::Inactive;
    else if (!r.extmask.empty())
        f.collision = Collision::External;
    else if (r.maskonly)
        f.collision = Collision::Mask;
    else
        f.collision = Collision::Transparent;
    f.extmask = r.extmask;
    f.constdepth = r.constdepth;
    f.depth = r.depth;
    f.border = r.border;
    f.behinddepth = r.behinddepth;
    f.frontdepth = r.frontdepth;
    f.animated = r.animated;
    f.alpha = r.alpha;
    f.imagespeed = r.imagespeed;
    // StoreForm writes f.interval back, so storing an unchanged form of an object that is not
    // animated sets its interval to 0.
    f.interval = r.animated ? r.interval : 0;
    f.sprite = r.sprite;
    f.invsprite = r.invsprite;
    f.dropsprite = r.dropsprite;
    f.walkleft = r.walkleft;
    f.walkright = r.walkright;
    f.walkup = r.walkup;
    f.walkdown = r.walkdown;
    f.standleft = r.standleft;
    f.standright = r.standright;
    f.standup = r.standup;
    f.standdown = r.standdown;
    return f;
}

// The record comes in by value, so every field not assigned below keeps its stored value.
tobjrec StoreForm(tobjrec r, const ObjectForm& f) {
    r.name = Cut(f.name, 30);
    r.depth = Short(f.depth);
    r.constdepth = f.constdepth;
    r.border = Short(f.border);
    r.behinddepth = Short(f.behinddepth);
    r.frontdepth = Short(f.frontdepth);
    r.hint = Cut(f.hint, 255);
    // The inverse of the collision choice: Transparent stores active, not mask-only, no external
    // mask; only External keeps an extmask.
    r.active = f.collision != Collision::Inactive;
    r.maskonly = f.collision == Collision::Mask;
    r.extmask = f.collision == Collision::External ? Cut(f.extmask, 30) : std::string();
    r.resobject = Cut(f.resobject, 30);
    // For a character, f.sprite is ignored and the walk-left sprite is stored as its sprite.
    r.sprite = Cut(r.kind == "character" ? f.walkleft : f.sprite, 30);
    r.invsprite = Cut(f.invsprite, 30);
    r.dropsprite = Cut(f.dropsprite, 30);
    r.animated = f.animated;
    r.imagespeed = Short(f.imagespeed);
    r.interval = Short(f.interval);
    // Alpha is clamped to 0..255 first, so 300 stores as 255 and -5 as 0.
    r.alpha = Short(std::clamp(f.alpha, 0, 255));
    // The hotspot and hint positions are copied as they are, without Short.
    r.hotspotx = f.hotspotx;
    r.hotspoty = f.hotspoty;
    r.walkleft = Cut(f.walkleft, 30);
    r.walkright = Cut(f.walkright, 30);
    r.walkup = Cut(f.walkup, 30);
    r.walkdown = Cut(f.walkdown, 30);
    r.standleft = Cut(f.standleft, 30);
    r.standright = Cut(f.standright, 30);
    r.standup = Cut(f.standup, 30);
    r.standdown = Cut(f.standdown, 30);
    // An empty cursor leaves the record's cursor as it was.
    if (!f.cursor.empty()) r.cursor = Cut(f.cursor, 30);
    r.perspective = f.perspective;
    r.minsize = Short(f.minsize);
    r.maxsize = Short(f.maxsize);
    r.walkspeed = Short(f.walkspeed);
    r.hintx = f.hintx;
    r.hinty = f.hinty;
    r.invhotspotx = f.invhotspotx;
    r.invhotspoty = f.invhotspoty;
    return r;
}

tobjrec WithWalkLeftSprite(tobjrec record, const std::string& walkleft) {
    // Same 30 cut as StoreForm, so the sprite matches what OK would store.
    record.sprite = Cut(walkleft, 30);
    return record;
}

}  // namespace ondrel::editor
