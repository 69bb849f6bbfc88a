/*
 * Picks the picture for a bundle's icon and scales it. FirstRoomBackground reads the rooms and
 * prefs to find the starting room's background entry. FirstPicture decodes the first item of a
 * picture set. GameIcon falls back to "saving.dxg" when the room gives no usable picture, and then
 * SquareIcon crops and scales the result.
 */
#include "export_icon.h"

#include <algorithm>

#include "ondrel/record_file.h"

namespace ondrel::tool {

namespace {

// The background entry of the player's first room: the menu room, or the last room holding the
// main character; of rooms sharing that name, the last. Empty when there is none.
std::string FirstRoomBackground(const Package& package) {
    const auto rooms =
        ReadStoredRecords<troomrec>(package.StreamEntry("rooms.dat"), kRoomSlots, "rooms.dat");
    const tprefsrec prefs = ReadFirstRecord<tprefsrec>(package.ReadEntry("prefs.dat"), "prefs.dat");
    std::string first = prefs.menuroom;
    if (first == "<none>") {
        first.clear();
        for (const troomrec& room : rooms)
            for (const troomobjrec& placed : room.objects)
                if (!room.name.empty() && !prefs.mainchar.empty() &&
                    placed.objname == prefs.mainchar)
                    first = room.name;
    }
    std::string entry;
    for (const troomrec& room : rooms)
        if (!first.empty() && room.name == first)
            entry = room.background.empty() ? "" : "rooms\\" + room.name + "\\" + room.background;
    return entry;
}

std::optional<Image> FirstPicture(const Package& package, const std::string& entry) {
    const PictureSet set = package.LoadPictures(entry);
    // An empty set gives no picture.
    if (set.items.empty()) return std::nullopt;
    return DecodePng(set.items.front().png, entry);
}

}  // namespace

Image SquareIcon(const Image& picture, int side) {
    const int square = std::min(picture.width, picture.height);
    // The crop is centred. For a 200x100 picture, square is 100, left is 50 and top is 0.
    const int left = (picture.width - square) / 2, top = (picture.height - square) / 2;
    Image icon{side, side, std::vector<uint32_t>(static_cast<std::size_t>(side) * side)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            icon.pixels[static_cast<std::size_t>(y) * side + x] =
                picture.at(left + x * square / side, top + y * square / side) | 0xFF000000u;
    return icon;
}

std::optional<Image> GameIcon(const Package& package) {
    std::optional<Image> picture;
    if (const std::string entry = FirstRoomBackground(package); !entry.empty())
        picture = FirstPicture(package, entry);
    // A zero-sized picture counts as none, the same as a missing one.
    if (!picture || picture->width == 0 || picture->height == 0)
        picture = FirstPicture(package, "saving.dxg");
    if (!picture || picture->width == 0 || picture->height == 0) return std::nullopt;
    return SquareIcon(*picture, kIconSide);
}

}  // namespace ondrel::tool
