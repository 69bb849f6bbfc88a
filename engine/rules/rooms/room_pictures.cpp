/*
 * Loads a room's background and walk mask from the package, both from entries under the room's own
 * folder.
 */
#include "rules/rooms/room_pictures.h"

namespace ondrel::engine {

void LoadBackground(EngineState& s, const troom& room) {
    PictureList pics =
        LoadPictureList(*s.platform, *s.package, "rooms\\" + room.name + "\\" + room.background);
    s.background.clear();
    if (!pics.empty()) s.background.push_back(std::move(pics.front()));
}

void LoadWalkMask(EngineState& s, const troom& room) {
    const std::string entry = "rooms\\" + room.name + "\\" + room.walkmask;
    PictureSet set = s.package->LoadPictures(entry);
    // An empty set leaves an empty image, which path finding's grid treats as having no walkable
    // cell.
    s.walkmask = set.items.empty() ? Image{} : DecodePngRaw(set.items.front().png, entry);
}

}  // namespace ondrel::engine
