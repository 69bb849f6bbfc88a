/*
 * Writes a game of kMaskedRooms rooms, each with its own walk mask of 240 rows of 320 cells, and
 * places the hero in the first room. MaskedRoomsGame writes the package on its first call only and
 * returns the same path after that.
 */
#include "masked_rooms_game.h"

#include "game_builder.h"
#include "ondrel/package.h"

namespace ondrel::bench {

namespace {

void WriteMaskedRoomsGame(const std::filesystem::path& path) {
    engine::test::GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.width = 640;
    g.prefs.height = 480;
    g.AddObject("hero", "character");
    for (int r = 0; r < kMaskedRooms; ++r) {
        const std::string name = "room" + std::to_string(r);
        troomrec& room = g.AddRoom(name);
        room.walkmask = "mask.dxg";
        // A wall across the room at a height of its own, so no two masks are alike.
        std::vector<std::string> rows(240, std::string(320, '.'));
        // Row r % 240 is the wall, so with 128 rooms every mask uses a different row.
        rows[static_cast<std::size_t>(r % 240)] = std::string(320, '#');
        g.AddPictures("rooms\\" + name + "\\mask.dxg", engine::test::MaskPictures(rows));
    }
    engine::test::GameBuilder::Place(g.rooms.front(), "hero", 320, 400);
    g.Write(path);
}

}  // namespace

const std::filesystem::path& MaskedRoomsGame() {
    static const std::filesystem::path path = [] {
        std::filesystem::path p = std::filesystem::path(GetTempFolder()) / "masked-rooms.adg";
        WriteMaskedRoomsGame(p);
        return p;
    }();
    return path;
}

}  // namespace ondrel::bench
