// The demo game as a player meets it: what its records and pictures put on the screen, and how
// its buttons follow the language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "program_paths.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenWidth = 640;

class DemoPackage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("ondrel-demo-package-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "saves");
        ASSERT_EQ(
            std::system(("cd '" + dir_.string() + "' && " + test::kToolPath + " make-demo demo.adg")
                            .c_str()),
            0);
        package_ = std::make_unique<Package>(dir_ / "demo.adg");
        objects_.resize(kObjectSlots);
        rooms_.resize(kRoomSlots);
        ReadTable(package_->ReadEntry("objects.dat"), objects_, "objects.dat");
        ReadTable(package_->ReadEntry("rooms.dat"), rooms_, "rooms.dat");
        inv_ = ReadSingleRecord<tinvrec>(package_->ReadEntry("inv.dat"), "inv.dat");
        std::vector<tcursorrec> cursors(kCursorSlots);
        ReadTable(package_->ReadEntry("cursors.dat"), cursors, "cursors.dat");
        cursors_ = cursors;
    }
    static void TearDownTestSuite() {
        package_.reset();
        fs::remove_all(dir_);
    }

    // The first picture of the set; pixels of a keyed-out colour become clear.
    static Image Picture(const std::string& entry, bool raw = false) {
        const PictureSet set = package_->LoadPictures(entry);
        EXPECT_FALSE(set.items.empty()) << entry;
        if (set.items.empty()) return {};
        const PictureItem& item = set.items[0];
        if (raw) return DecodePngRaw(item.png, entry);
        Image image = DecodePng(item.png, entry);
        const uint32_t key = uint32_t{item.red} << 16 | uint32_t{item.green} << 8 | item.blue;
        if (item.transparent)
            for (uint32_t& pixel : image.pixels)
                if ((pixel & 0xFFFFFF) == key) pixel = 0;
        return image;
    }
    template <class R>
    static const R& Named(const std::vector<R>& table, const std::string& name) {
        for (const R& r : table)
            if (r.name == name) return r;
        ADD_FAILURE() << "no " << name;
        static const R none{};
        return none;
    }
    static const troomobjrec& Placed(const troomrec& room, const std::string& name) {
        for (const troomobjrec& o : room.objects)
            if (o.objname == name) return o;
        ADD_FAILURE() << "no " << name << " in " << room.name;
        static const troomobjrec none{};
        return none;
    }

    // Plays the demo headless with the given input lines and returns the dump named `dump`.
    static nlohmann::json Play(const std::string& input, const std::string& dump) {
        std::ofstream(dir_ / "input.txt") << input;
        const std::string play = "cd '" + dir_.string() + "' && " + test::kEnginePath +
                                 " --headless --seed 7 --ticks 200 --saves saves"
                                 " --input input.txt demo.adg 2>stderr.txt";
        EXPECT_EQ(WEXITSTATUS(std::system(play.c_str())), 0);
        std::ifstream in(dir_ / dump);
        EXPECT_TRUE(in) << dump;
        return in ? nlohmann::json::parse(in) : nlohmann::json::object();
    }
    static std::string SpriteOf(const nlohmann::json& d, const std::string& room,
                                const std::string& name) {
        for (const auto& r : d["rooms"])
            if (r["name"] == room)
                for (const auto& o : r["objects"])
                    if (o["name"] == name) return o["sprite"];
        ADD_FAILURE() << "no " << name << " in " << room;
        return {};
    }

    static inline fs::path dir_;
    static inline std::unique_ptr<Package> package_;
    static inline std::vector<tobjrec> objects_;
    static inline std::vector<troomrec> rooms_;
    static inline std::vector<tcursorrec> cursors_;
    static inline tinvrec inv_;
};

// Drawn at its cell's top-left corner, each subject sits in the middle of the cell, and held on the
// cursor it hangs by that middle.
TEST_F(DemoPackage, SubjectsSitInTheMiddleOfTheirCells) {
    const tshellrec& cell = inv_.shells[0];
    const double midx = (cell.right - cell.left) / 2.0, midy = (cell.bottom - cell.top) / 2.0;
    for (const char* name : {"stone", "rope", "hook", "key"}) {
        SCOPED_TRACE(name);
        const tobjrec& subject = Named(objects_, name);
        const Image icon = Picture(std::string("objects\\") + name + "\\" + subject.invsprite);
        int left = icon.width, right = -1, top = icon.height, bottom = -1;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                if (icon.at(x, y) >> 24 != 0) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0);
        EXPECT_NEAR((left + right) / 2.0, midx, 2.0);
        EXPECT_NEAR((top + bottom) / 2.0, midy, 2.0);
        EXPECT_NEAR(subject.invhotspotx, midx, 2.0);
        EXPECT_NEAR(subject.invhotspoty, midy, 2.0);
        EXPECT_LE(icon.width, cell.right - cell.left);  // it still fits the cell
        EXPECT_LE(icon.height, cell.bottom - cell.top);
    }
}

// Every exit zone at a screen edge shows a cursor that lies on the screen and points off it.
TEST_F(DemoPackage, ExitCursorsAtTheEdgesPointOutAndStayOnScreen) {
    for (const troomrec& room : rooms_)
        for (const tzonerec& zone : room.zones) {
            if (!zone.used || (zone.left > 0 && zone.right < kScreenWidth - 1)) continue;
            SCOPED_TRACE(room.name + " zone to " + zone.destroom);
            const tcursorrec& cursor = Named(cursors_, zone.cursor);
            const Image arrow = Picture("cursors\\" + zone.cursor + "\\sprite.dxg");
            const bool left = zone.left == 0;
            // The mouse at the zone's outer edge: the picture starts and ends on the screen.
            const int mousex = left ? zone.left : zone.right;
            EXPECT_GE(mousex - cursor.hotx, 0);
            EXPECT_LE(mousex - cursor.hotx + arrow.width, kScreenWidth);
            // The tip is the hotspot, with the arrow's body behind it.
            for (int y = 0; y < arrow.height; ++y)
                for (int x = 0; x < arrow.width; ++x)
                    if (arrow.at(x, y) >> 24 != 0) {
                        if (left)
                            ASSERT_GE(x, cursor.hotx) << x << "," << y;
                        else
                            ASSERT_LE(x, cursor.hotx) << x << "," << y;
                    }
        }
}

// The hero cannot stand in the fountain's basin, the lower half of its picture.
TEST_F(DemoPackage, TheFountainBasinIsNotWalkable) {
    const troomrec& garden = Named(rooms_, "garden");
    const Image mask = Picture("rooms\\garden\\" + garden.walkmask, true);
    const tobjrec& fountain = Named(objects_, "fountain");
    const troomobjrec& placed = Placed(garden, "fountain");
    const Image water = Picture("objects\\fountain\\" + fountain.sprite);
    for (int y = water.height / 2; y < water.height; ++y)
        for (int x = 0; x < water.width; ++x) {
            if (water.at(x, y) >> 24 == 0) continue;
            const int roomx = placed.x - fountain.hotspotx + x;
            const int roomy = placed.y - fountain.hotspoty + y;
            ASSERT_NE(mask.at(roomx, roomy), 1u) << roomx << "," << roomy;
        }
}

// Coming from the hall, the hero stops clear of the ghost's picture.
TEST_F(DemoPackage, TheHeroArrivesInTheGardenBesideTheGhost) {
    const troomrec& garden = Named(rooms_, "garden");
    const tobjrec& ghost = Named(objects_, "ghost");
    const troomobjrec& placed = Placed(garden, "ghost");
    const Image picture = Picture("objects\\ghost\\" + ghost.sprite);
    const double k = placed.size / 100.0;
    const double left = placed.x - ghost.hotspotx * k, top = placed.y - ghost.hotspoty * k;
    const double right = left + picture.width * k, bottom = top + picture.height * k;
    for (const tpathrec& path : garden.paths) {
        if (path.name.empty()) continue;
        SCOPED_TRACE(path.name);
        const bool inside = path.endx >= left - 16 && path.endx <= right + 16 && path.endy >= top &&
                            path.endy <= bottom + 8;
        EXPECT_FALSE(inside) << path.endx << "," << path.endy;
    }
}

// Each stat the panel shows has a label beside or above it.
TEST_F(DemoPackage, ThePanelLabelsItsStats) {
    const Image panel = Picture("inv.dxg");
    const uint32_t fill = panel.at(130, 70);
    auto labelled = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (panel.at(x - inv_.invx, y - inv_.invy) != fill) return true;
        return false;
    };
    ASSERT_TRUE(inv_.showstats);
    EXPECT_TRUE(labelled(inv_.healthx - 40, inv_.healthy, inv_.healthx - 16, inv_.healthy + 10));
    const std::pair<int, int> stats[] = {
        {inv_.strengthx, inv_.strengthy}, {inv_.defensex, inv_.defensey}, {inv_.luckx, inv_.lucky}};
    for (const auto& [x, y] : stats) EXPECT_TRUE(labelled(x - 6, y - 10, x + 12, y - 2)) << x;
}

// The menu's and the panel's buttons show German pictures while the game speaks German, also after
// a new game, which reloads every room but keeps the language.
TEST_F(DemoPackage, ButtonsFollowTheLanguage) {
    const nlohmann::json german = Play(
        "5 move 320 340\n6 click 320 340\n10 move 320 190\n11 click 320 190\n20 dump german.json\n"
        "25 key escape\n30 move 320 340\n31 click 320 340\n35 dump english.json\n",
        "german.json");
    EXPECT_EQ(german["langindex"], 1);
    EXPECT_EQ(german["curroom"], "garden");
    for (const char* button : {"savebtn", "menubtn"})
        for (const char* room : {"garden", "hall", "cellar"})
            EXPECT_EQ(SpriteOf(german, room, button), "de.dxg") << button << " in " << room;
    for (const char* button : {"btnnew", "btnlang", "btnquit"})
        EXPECT_EQ(SpriteOf(german, "menu", button), "de.dxg") << button;

    std::ifstream in(dir_ / "english.json");
    ASSERT_TRUE(in);
    const nlohmann::json english = nlohmann::json::parse(in);
    EXPECT_EQ(english["langindex"], 0);
    EXPECT_EQ(SpriteOf(english, "garden", "savebtn"), "sprite.dxg");
    EXPECT_EQ(SpriteOf(english, "menu", "btnnew"), "sprite.dxg");
    for (const char* name : {"btnnew", "savebtn"})
        EXPECT_NE(Picture(std::string("objects\\") + name + "\\de.dxg").pixels,
                  Picture(std::string("objects\\") + name + "\\sprite.dxg").pixels);
}

// The music loops from its last note on: no rest lies between that note's end and the track's end.
TEST_F(DemoPackage, EachPieceOfMusicEndsWithItsLastNote) {
    int pieces = 0;
    for (const std::string& name : package_->EntryNames()) {
        if (!name.starts_with("music\\")) continue;
        ++pieces;
        const std::vector<uint8_t> midi = package_->ReadEntry(name);
        const std::vector<uint8_t> last(midi.end() - 8, midi.end());
        EXPECT_EQ(last[1] & 0xF0, 0x80) << name << ": the last event before the end is a note-off";
        EXPECT_EQ(std::vector<uint8_t>(last.begin() + 4, last.end()),
                  (std::vector<uint8_t>{0x00, 0xFF, 0x2F, 0x00}))
            << name << ": the track ends as the last note does";
    }
    EXPECT_EQ(pieces, 3);
}

}  // namespace
}  // namespace ondrel
