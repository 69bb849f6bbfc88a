// Games as text: unpack to files, pack back, and what pack refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "demo/demo_game.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_file.h"
#include "text_files.h"
#include "unpack.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own mkdtemp folder under /tmp, which P names paths inside;
// RefusesWhatDoesNotFitAndWritesNothing counts this folder's entries, so a test must create
// nothing there beyond what that count allows.
class PackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ondrel-pack-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array; dir_
        // takes the result before the array goes out of scope.
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path P(const std::string& name) const { return dir_ / name; }

    // Unpacks `game` into "text" and packs it back into "again.adg"; returns the notes.
    std::string RoundTrip(const fs::path& game) {
        std::ostringstream notes;
        // Unpack writes its remarks to notes, such as an entry it keeps as raw bytes or bytes a
        // record holds outside its fields.
        UnpackPackage(Package(game), P("text"), notes);
        PackFolder(P("text"), P("again.adg"));
        return notes.str();
    }

    // Every entry of both packages, in order and byte for byte.
    static void ExpectSamePackages(const fs::path& a, const fs::path& b) {
        Package pa(a), pb(b);
        const std::vector<std::string> names = pa.EntryNames();
        // The name lists must match in count and order before any bytes are compared; ASSERT ends
        // the test when they differ.
        ASSERT_EQ(names, pb.EntryNames());
        for (const std::string& name : names)
            EXPECT_TRUE(pa.ReadEntry(name) == pb.ReadEntry(name)) << name;
    }

    fs::path dir_;
};

TEST_F(PackTest, TheDemoRoundTrips) {
    demo::MakeDemo(P("demo.adg"));
    // The demo unpacks without a single remark.
    EXPECT_EQ(RoundTrip(P("demo.adg")), "");
    ExpectSamePackages(P("demo.adg"), P("again.adg"));
    // Readable pieces: a table, a set's list with its pictures.
    const json rooms = ReadJsonFile(P("text") / "rooms.json");
    ASSERT_TRUE(rooms.is_array());
    // Rows carry their slot number because empty slots are left out: in the corner game,
    // objects.json row 1 is slot 3.
    EXPECT_TRUE(rooms[0].contains("slot"));
    EXPECT_TRUE(fs::exists(P("text") / "languages.txt"));
}

// A 2 x 1 PNG whose first pixel's low byte is fill, so items with the same name still differ in
// their bytes.
PictureItem Item(const std::string& name, uint8_t fill) {
    PictureItem p;
    p.name = name;
    // Pack reads pictures as the player does, so each is a PNG; its bytes are kept as stored.
    p.png = EncodePng(Image{2, 1, {0xFF000000u | fill, 0xFF000000u}});
    return p;
}

// The table's slots up to the last in use, empty ones between them as zeros.
template <class R>
std::vector<uint8_t> SlotsWithGaps(const std::vector<R>& table) {
    std::vector<uint8_t> out;
    // Walks back from the end to the last slot in use, then encodes every record from slot 0 up to
    // it. For example, with slots 0 and 3 in use it writes four records, two of them empty. An
    // all-empty table gives no bytes.
    for (std::size_t end = table.size(); end > 0; --end)
        if (!SlotIsEmpty(table[end - 1])) {
            for (std::size_t i = 0; i < end; ++i) {
                const std::vector<uint8_t> record = EncodeRecord(table[i]);
                out.insert(out.end(), record.begin(), record.end());
            }
            break;
        }
    return out;
}

// Full tables, slots with gaps, non-ASCII names, empty and odd sets, folders.
void WriteCornerGame(const fs::path& path) {
    Package::CreateEmpty(path);
    Package p(path);
    tprefsrec prefs;
    prefs.caption = "Café – 冒険";
    prefs.wrongmsgs[9] = "Nein!";
    prefs.width = 640;
    prefs.height = 480;  // a window the player opens, else pack refuses the game
    p.SaveBytes(EncodeRecord(prefs), "prefs.dat");

    // objects.dat ends at slot 3 with slots 1 and 2 empty, while every slot of the rooms, cursors
    // and music tables below is filled.
    std::vector<tobjrec> objects(kObjectSlots);
    objects[0].name = "hero";
    objects[3].name = "Schlüssel 🗝";
    // -128 and 127 are the bounds a numvar accepts, as the "fraction" case's message shows.
    objects[3].numvars = {1, -2, 3, -128, 127};
    objects[3].textvars[4] = "ünd";
    objects[3].events.Edit(7).event = "onclick";
    // Action 19 is the highest position the "pos" check below allows, so only the last action of
    // event 7 holds anything.
    objects[3].events.Edit(7).actions.Edit(19) = {"showhint", "<self>", "", "", "", "", "Grüß dich", 1};
    objects[3].events.Edit(2).num3 = 4;  // holds something, though it has no event name
    p.SaveBytes(SlotsWithGaps(objects), "objects.dat");

    std::vector<troomrec> rooms(kRoomSlots);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        rooms[i].name = "room " + std::to_string(i);
        rooms[i].maxy = -static_cast<int32_t>(i);
    }
    rooms[199].zones[9] = {1, 2, 3, 4, false, true, 5, 6, "", "", "", "", ""};  // not in use
    rooms[199].paths[0].name = "Weg";
    rooms[0].objects[29] = {"hero", 1, 2, 0, 100};
    p.SaveBytes(WriteTable(rooms), "rooms.dat");

    std::vector<tcursorrec> cursors(kCursorSlots);
    for (std::size_t i = 0; i < cursors.size(); ++i) cursors[i] = {"c" + std::to_string(i), 1, 2};
    p.SaveBytes(WriteTable(cursors), "cursors.dat");
    std::vector<tmusicrec> musics(kMusicSlots);
    for (std::size_t i = 0; i < musics.size(); ++i)
        musics[i] = {"m" + std::to_string(i), std::string(255, 'x')};
    p.SaveBytes(WriteTable(musics), "music.dat");

    tinvrec inv;
    inv.shells[29] = {1, 2, 3, 4, true, "Schlüssel 🗝"};
    inv.objects[0] = {"panel", 5, 6, 0, 7};
    p.SaveBytes(EncodeRecord(inv), "inv.dat");

    p.SaveStrings({"Game language file", "[Objects]", "hint=\"Grüß\""}, "languages.txt");
    PictureSet set;
    // Two items share a name holding a slash and one has none; the files unpack writes for them
    // are found through pictures.json, as the no-PNG case does.
    set.items = {Item("Äpfel/Birnen", 1), Item("", 2), Item("Äpfel/Birnen", 3)};
    set.items[0].transparent = false;
    set.items[1].red = 255;
    set.items[1].patternwidth = 16;
    set.items[1].patternheight = 1;
    p.SavePictures(set, "objects\\Schlüssel 🗝\\sprite.dxg");
    // An empty set must still unpack as a folder, which is_directory checks below.
    p.SavePictures({}, "rooms\\room 0\\empty.dxg");
    p.SaveWaves({{{"plätschern", {'R', 'I', 'F', 'F', 0}}}}, "sounds.dxw");
    p.SaveWaves({}, "objects\\hero\\steps.dxw");
    p.SaveBytes(std::vector<uint8_t>{0, 1, 2}, "music\\théme.mid");
    p.SaveBytes(std::vector<uint8_t>(300, 9), "not a set.dxg");  // written as it is
}

TEST_F(PackTest, CornerCasesRoundTrip) {
    WriteCornerGame(P("corner.adg"));
    const std::string notes = RoundTrip(P("corner.adg"));
    // The entry that is no set is named in the notes, yet it still comes back byte for byte.
    EXPECT_NE(notes.find("not a set.dxg"), std::string::npos) << notes;
    ExpectSamePackages(P("corner.adg"), P("again.adg"));
    EXPECT_TRUE(fs::is_regular_file(P("text") / "not a set.dxg"));
    EXPECT_TRUE(fs::is_directory(P("text") / "rooms" / "room 0" / "empty.dxg"));
}

TEST_F(PackTest, BytesTheFieldsDoNotHoldAreNoted) {
    tobjrec hero;
    hero.name = "hero";
    // Byte 1045 is not a field unpack writes, so the packed record holds 0 there; the expected
    // bytes are cleared to match before the comparison.
    hero.pad1045 = 7;
    std::vector<uint8_t> bytes = EncodeRecord(hero);
    Package::CreateEmpty(P("pad.adg"));
    Package(P("pad.adg")).SaveBytes(bytes, "objects.dat");
    EXPECT_NE(RoundTrip(P("pad.adg")).find("objects.dat slot 0: bytes outside the fields"),
              std::string::npos);
    bytes[1045] = 0;
    EXPECT_TRUE(Package(P("again.adg")).ReadEntry("objects.dat") == bytes);
}

void EditJson(const fs::path& file, const std::function<void(json&)>& edit) {
    json j = ReadJsonFile(file);
    edit(j);
    WriteJsonFile(file, j);
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(PackTest, RefusesWhatDoesNotFitAndWritesNothing) {
    WriteCornerGame(P("corner.adg"));
    std::ostringstream notes;
    UnpackPackage(Package(P("corner.adg")), P("unpacked"), notes);
    const fs::path sprite = fs::path("objects") / "Schlüssel 🗝" / "sprite.dxg";
    // Each case edits a fresh copy of the unpacked corner game and must make pack throw a
    // FormatError whose text contains message.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> edit;
        std::string message;
    };
    // Turns a change to one JSON file of the text folder into a case's edit.
    auto edit = [](const char* file, std::function<void(json&)> change) {
        return [=](const fs::path& text) { EditJson(text / file, change); };
    };
    const std::vector<Case> cases = {
        {"text too long",
         edit("objects.json", [](json& j) { j[0]["name"] = std::string(31, 'a'); }),
         "objects.json: slot 0: field \"name\": 31 bytes, at most 30"},
        {"non-ASCII counted in bytes",
         edit("objects.json", [](json& j) { j[0]["name"] = std::string(29, 'a') + "ä"; }),
         "objects.json: slot 0: field \"name\": 31 bytes, at most 30"},
        {"wrong type", edit("rooms.json", [](json& j) { j[5]["miny"] = "12"; }),
         "rooms.json: slot 5: field \"miny\": expected a whole number from -2147483648 to "
         "2147483647, got \"12\""},
        {"out of range",
         edit("rooms.json", [](json& j) { j[199]["zones"][0]["left"] = 1LL << 31; }),
         "rooms.json: slot 199: zones slot 9: field \"left\": expected a whole number"},
        {"fraction", edit("objects.json", [](json& j) { j[1]["numvars"][0] = 1.5; }),
         "objects.json: slot 3: field \"numvars\": expected a whole number from -128 to 127, "
         "got 1.5"},
        {"short list", edit("objects.json", [](json& j) { j[1]["numvars"].erase(0); }),
         "objects.json: slot 3: field \"numvars\": 4 values, expected more"},
        {"long list", edit("prefs.json", [](json& j) { j["wrongmsgs"].push_back("x"); }),
         "prefs.json: field \"wrongmsgs\": 11 values, expected 10"},
        {"flag as number", edit("prefs.json", [](json& j) { j["fullscreen"] = 1; }),
         "prefs.json: field \"fullscreen\": expected true or false, got 1"},
        {"missing field", edit("cursors.json", [](json& j) { j[2].erase("hotx"); }),
         "cursors.json: slot 2: field \"hotx\": missing"},
        {"unknown field", edit("music.json", [](json& j) { j[0]["colour"] = 1; }),
         "music.json: slot 0: unknown field \"colour\""},
        {"slot past the table", edit("cursors.json", [](json& j) { j[0]["slot"] = 30; }),
         "cursors.json: \"slot\" must be a whole number from 0 to 29, got 30"},
        {"slot twice", edit("cursors.json", [](json& j) { j[1]["slot"] = 0; }),
         "cursors.json: slot 0: given twice"},
        {"empty name", edit("cursors.json", [](json& j) { j[0]["name"] = ""; }),
         "cursors.json: slot 0: field \"name\": empty"},
        {"action past the event",
         edit("objects.json", [](json& j) { j[1]["events"][1]["actions"][0]["pos"] = 20; }),
         "objects.json: slot 3: events slot 7: actions: \"pos\" must be a whole number from 0 "
         "to 19, got 20"},
        {"cell past the panel", edit("inv.json", [](json& j) { j["shells"][0]["slot"] = 30; }),
         "inv.json: shells: \"slot\" must be a whole number from 0 to 29"},
        {"not JSON", [](const fs::path& t) { WriteText(t / "rooms.json", "[{"); },
         "rooms.json: not JSON"},
        {"picture colour",
         [&](const fs::path& t) {
             // Item 1 is the one with red 255, so 256 is just past the range.
             EditJson(t / sprite / "pictures.json", [](json& j) { j[1]["red"] = 256; });
         },
         "pictures.json item 1: field \"red\": expected a whole number from 0 to 255, got 256"},
        {"picture file outside",
         [&](const fs::path& t) {
             // A file name that climbs out of the set's folder is refused.
             EditJson(t / sprite / "pictures.json", [](json& j) { j[0]["file"] = "../x.png"; });
         },
         "pictures.json item 0: field \"file\": not a file name: ../x.png"},
        {"stray file in a set",
         [&](const fs::path& t) { WriteText(t / sprite / "extra.png", "x"); },
         "extra.png: not named in pictures.json"},
        {"wave name type",
         [](const fs::path& t) {
             EditJson(t / "sounds.dxw" / "waves.json", [](json& j) { j[0]["name"] = 5; });
         },
         "waves.json item 0: field \"name\": expected a text or {\"bytes\": \"...\"}, got 5"},
        {"listed entry gone", [](const fs::path& t) { fs::remove(t / "music" / "théme.mid"); },
         "package.json: lists music\\théme.mid, which the folder does not hold"},
        {"one entry from two files", [](const fs::path& t) { WriteText(t / "objects.dat", "x"); },
         "entry objects.dat comes from two files"},
        {"picture that is no PNG",
         [&](const fs::path& t) {
             // Item 2's file name is read from the list because two items share a name.
             const json list = ReadJsonFile(t / sprite / "pictures.json");
             WriteText(t / sprite / list[2]["file"].get<std::string>(), "GIF89a");
         },
         "pictures.json item 2: field \"file\""},
        {"hint holding a double quote",
         edit("objects.json", [](json& j) { j[1]["hint"] = "say \"hi\""; }),
         "objects.json: slot 3: field \"hint\": holds a double quote"},
        {"path name holding a line end",
         edit("rooms.json", [](json& j) { j[199]["paths"][0]["name"] = "W\neg"; }),
         "rooms.json: slot 199: paths slot 0: field \"name\": holds a line end"},
        {"number past a double's range",
         [](const fs::path& t) { WriteText(t / "prefs.json", "{\"fullscreen\": 1e400}"); },
         "prefs.json: not JSON"},
    };
    // Each case starts from a clean copy and an output file holding "old", so a refused pack must
    // leave that file as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(P("text"));
        fs::copy(P("unpacked"), P("text"), fs::copy_options::recursive);
        c.edit(P("text"));
        WriteText(P("out.adg"), "old");
        try {
            PackFolder(P("text"), P("out.adg"));
            ADD_FAILURE() << "packed";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFileBytes(P("out.adg").string()), std::vector<uint8_t>({'o', 'l', 'd'}));
        // The four are corner.adg, unpacked, text and out.adg; a fifth would be something a
        // refused pack left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4)
            << "nothing left beside the package";
    }
}

TEST_F(PackTest, UnpackRefusesAFolderInUseAndEntriesOutsideIt) {
    WriteCornerGame(P("corner.adg"));
    fs::create_directories(P("text"));
    WriteText(P("text") / "old.txt", "x");
    std::ostringstream notes;
    // A target folder that already holds a file is an IoError, not a FormatError.
    EXPECT_THROW(UnpackPackage(Package(P("corner.adg")), P("text"), notes), IoError);

    // Names unpack cannot map to a file of its own: one climbing out, one taken by a file unpack
    // writes, one inside a set's folder.
    const std::pair<const char*, const char*> bad[] = {
        {"..\\escape.txt", "..\\escape.txt: an entry name that cannot be a file"},
        {"objects.json", "objects.json: the name is kept for the files unpack writes"},
        {"sounds.dxw\\inner.txt", "lies inside a folder named like a picture or wave set"},
    };
    for (auto [entry, message] : bad) {
        Package::CreateEmpty(P("bad.adg"));
        Package(P("bad.adg")).SaveBytes(std::vector<uint8_t>{1}, entry);
        try {
            UnpackPackage(Package(P("bad.adg")), P("bad"), notes);
            ADD_FAILURE() << entry;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
        // The refusal comes before the output folder is made.
        EXPECT_FALSE(fs::exists(P("bad"))) << entry;
    }
}

}  // namespace
}  // namespace ondrel::tool
