/*
 * Loads a room instance's pictures into a sprite set indexed by slot, and picks the slot the
 * instance shows now. The instance's own sprite and external mask come from the folder named by
 * resobject, or from the instance's name when resobject is "<self>". The inventory, drop, walk and
 * stand sprites always come from the name folder. CurrentSpriteList pairs set k with instance k of
 * the current room and matches that instance's sprite name against its walk and stand fields.
 */
#include "rules/rooms/instance_sprites.h"

#include <utility>

namespace ondrel::engine {

namespace {

// The character sprites in the order CurrentSpriteSlot examines them, with their slots.
constexpr std::pair<std::string tobjrec::*, int> kCharacterSprites[] = {
    {&tobjrec::walkleft, kWalkLeftSlot},   {&tobjrec::walkright, kWalkRightSlot},
    {&tobjrec::walkup, kWalkUpSlot},       {&tobjrec::walkdown, kWalkDownSlot},
    {&tobjrec::standleft, kStandLeftSlot}, {&tobjrec::standright, kStandRightSlot},
    {&tobjrec::standup, kStandUpSlot},     {&tobjrec::standdown, kStandDownSlot},
};

PictureList LoadSprite(EngineState& s, const std::string& folder, const std::string& file) {
    // An empty file name yields an empty list, so the slot is cleared rather than keeping pictures
    // from an earlier load.
    if (file.empty()) return {};
    return LoadPictureList(*s.platform, *s.package, "objects\\" + folder + "\\" + file);
}

}  // namespace

void LoadInstanceSprites(EngineState& s, int k, int room) {
    const tobjrec& inst = s.rooms[room].objects[k];
    if (inst.name.empty()) return;
    // The table only grows here; sets other than k keep what they held.
    if (static_cast<std::size_t>(k) >= s.spritesets.size()) s.spritesets.resize(k + 1);
    SpriteSet& set = s.spritesets[k];
    const std::string& folder = inst.resobject == "<self>" ? inst.name : inst.resobject;
    set[kSpriteSlot] = LoadSprite(s, folder, inst.sprite);
    set[kExtMaskSlot] = LoadSprite(s, folder, inst.extmask);
    set[kInvSlot] = LoadSprite(s, inst.name, inst.invsprite);
    set[kDropSlot] = LoadSprite(s, inst.name, inst.dropsprite);
    for (const auto& [field, slot] : kCharacterSprites)
        set[slot] = LoadSprite(s, inst.name, inst.*field);
}

int CurrentSpriteSlot(const tobjrec& inst) {
    if (inst.kind != "character") return kSpriteSlot;
    int slot = kSpriteSlot;
    for (const auto& [field, candidate] : kCharacterSprites)
        if (inst.*field == inst.sprite) slot = candidate;
    return slot;
}

const PictureList& CurrentSpriteList(const EngineState& s, int k) {
    static const PictureList kNone;
    // Out-of-range k gets a function-static empty list, so the returned reference stays valid for
    // the whole run.
    if (k < 0 || static_cast<std::size_t>(k) >= s.spritesets.size()) return kNone;
    return s.spritesets[k][CurrentSpriteSlot(s.room().objects[k])];
}

}  // namespace ondrel::engine
