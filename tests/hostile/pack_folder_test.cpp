// Hostile game folders given to `ondrel-tool pack`, and hostile packages given to `unpack`: each
// is refused with one line naming the file (and slot and field) or the entry, nothing outside the
// folder is read, and nothing is written: no package, no folder, no temporary file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine_process.h"
#include "hostile_games.h"
#include "ondrel/package.h"
#include "program_paths.h"
#include "test_support.h"
#include "zip_surgery.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Sorted, so that the result can be compared with a fixed list whatever order the directory
// yields. The tests use it to prove that nothing beyond the expected names was left behind.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// json::parse throws on text that is not JSON, so a fixture file that fails to parse ends the test
// with an exception.
json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// Binary and truncating, so the file holds exactly these bytes afterwards. An empty string leaves
// an existing, empty file, which the oversized-file case then grows.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Changes one field of the first record of a record file's JSON.
std::function<void(const fs::path&)> SetField(const std::string& file, const std::string& field,
                                              json value) {
    // Captures by value because the returned function runs after SetField has returned.
    return [=](const fs::path& dir) {
        json records = ReadJsonFile(dir / file);
        (records.is_array() ? records[0] : records)[field] = value;
        WriteText(dir / file, records.dump(2));
    };
}

// The only picture of inv.dxg, as unpack wrote it.
fs::path InventoryPicture(const fs::path& dir) {
    // Returns the first .png found in the set's folder, or an empty path if there is none.
    for (const auto& e : fs::directory_iterator(dir / "inv.dxg"))
        if (e.path().extension() == ".png") return e.path();
    return {};
}

// pictures.json is a list with one item per picture, and only item 0 is changed.
std::function<void(const fs::path&)> SetPictureField(const std::string& field, json value) {
    return [=](const fs::path& dir) {
        json list = ReadJsonFile(dir / "inv.dxg" / "pictures.json");
        list[0][field] = value;
        WriteText(dir / "inv.dxg" / "pictures.json", list.dump(2));
    };
}

struct PackCase {
    std::string name;
    std::function<void(const fs::path&)> spoil;  // given the unpacked folder
    std::string named;                           // what the one line must say
};

// SetUp writes SoundGame and unpacks it into clean_, so every case begins from a folder known to
// pack back cleanly. gtest builds a fresh fixture for each test, so a test may change clean_ in
// place.
class HostileFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        test::SoundGame().Write(game_);
        const test::ProcessResult r = Tool({"unpack", game_.string(), clean_.string()});
        ASSERT_EQ(r.status, 0) << r.errors;
    }

    // Runs the tool under `timeout 60`, so that a tool blocked on something like a FIFO ends with
    // a failing status instead of hanging the suite.
    test::ProcessResult Tool(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"60", ondrel::test::kToolPath};
        all.insert(all.end(), args.begin(), args.end());
        return test::RunProcess("timeout", all, run_);
    }

    // Must be declared before the paths below, because members are initialised in declaration
    // order and those paths are built from it.
    ondrel::test::ScratchFolder scratch_;
    const fs::path game_ = scratch_ / "game.adg";
    const fs::path clean_ = scratch_ / "clean";
    // The tools run inside the scratch folder itself, which is why every expected listing includes
    // process-stdout.txt and process-stderr.txt.
    const fs::path run_ = scratch_.path();
};

// Baseline for the hostile cases: an unchanged folder packs with status 0 and yields the same
// entry names as the game it came from.
TEST_F(HostileFolders, TheUntouchedFolderPacksBackToTheSameEntries) {
    const fs::path out = scratch_ / "out.adg";
    const test::ProcessResult r = Tool({"pack", clean_.string(), out.string()});
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(Package(out).EntryNames(), Package(game_).EntryNames());
}

TEST_F(HostileFolders, PackRefusesWhatThePlayerWouldAndReadsNothingOutside) {
    const std::vector<PackCase> cases = {
        {"link to a file outside",
         [](const fs::path& d) { fs::create_symlink("/etc/passwd", d / "passwd.txt"); },
         "passwd.txt: a link that leads out of the folder"},
        {"link to a device",
         [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "zero.bin"); },
         "zero.bin: a link that leads out of the folder"},
        {"link out inside a picture set",
         [](const fs::path& d) {
             // Replaces the unpacked PNG with a link under the same name, so that the link is
             // reached only through the picture list.
             const fs::path png = InventoryPicture(d);
             fs::remove(png);
             fs::create_symlink("/etc/passwd", png);
         },
         "a link that leads out of the folder"},
        {"FIFO", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "pipe.mid").c_str(), 0600), 0); },
         "pipe.mid: not a regular file"},
        {"FIFO as the entry list",
         [](const fs::path& d) {
             // The file is removed first because mkfifo fails on a name that already exists.
             fs::remove(d / "package.json");
             ASSERT_EQ(mkfifo((d / "package.json").c_str(), 0600), 0);
         },
         "package.json: not a regular file"},
        {"file over the entry limit",
         [](const fs::path& d) {
             WriteText(d / "big.bin", "");
             // One byte past kMaxEntryBytes, the smallest size that must be refused.
             fs::resize_file(d / "big.bin", kMaxEntryBytes + 1);  // sparse: costs no disk
         },
         "big.bin: " + std::to_string(kMaxEntryBytes + 1) + " bytes, over the limit"},
        {"picture that is no PNG",
         [](const fs::path& d) { WriteText(InventoryPicture(d), "GIF89a"); },
         "pictures.json item 0: field \"file\""},
        {"PNG of 100000 x 100000",
         [](const fs::path& d) {
             // The checksum still matches, so the claimed 100000 x 100000 is the only fault in the
             // picture.
             const std::vector<uint8_t> png = test::PngClaiming(100000, 100000);
             WriteText(InventoryPicture(d), std::string(png.begin(), png.end()));
         },
         "pictures.json item 0: field \"file\""},
        {"window width the player refuses", SetField("prefs.json", "width", -1),
         "prefs.json: field \"width\": window size -1 x 480 is not usable"},
        {"window height the player refuses", SetField("prefs.json", "height", 4097),
         "prefs.json: field \"height\": window size 640 x 4097 is not usable"},
        {"key given twice, the last one refused by the player",
         [](const fs::path& d) {
             std::string text = ReadJsonFile(d / "prefs.json").dump(2);
             // dump(2) ends with the closing brace on its own line. Inserting before it appends a
             // second "width" key, and the expected line names the duplicate rather than the -7 it
             // carries.
             text.insert(text.rfind('}'), ",\"width\": -7\n");
             WriteText(d / "prefs.json", text);
         },
         "prefs.json: the key \"width\" is given twice"},
        {"key given twice in a picture list",
         [](const fs::path& d) {
             // pictures.json is an array, so the last '}' closes the last picture's object, and
             // the duplicate "red" lands in that item.
             std::string text = ReadJsonFile(d / "inv.dxg" / "pictures.json").dump(2);
             text.insert(text.rfind('}'), ",\"red\": 7\n");
             WriteText(d / "inv.dxg" / "pictures.json", text);
         },
         "pictures.json: the key \"red\" is given twice"},
        {"name holding a double quote", SetField("objects.json", "name", "he\"ro"),
         "objects.json: slot 0: field \"name\": holds a double quote"},
        {"hint holding a line end", SetField("objects.json", "hint", "two\nlines"),
         "objects.json: slot 0: field \"hint\": holds a line end"},
        {"name holding NUL", SetField("cursors.json", "name", std::string("arr\0ow", 6)),
         "cursors.json: slot 0: field \"name\": holds a NUL byte"},
        {"room caption holding a double quote", SetField("rooms.json", "caption", "the \"hall\""),
         "rooms.json: slot 0: field \"caption\": holds a double quote"},
        {"number past a double's range",
         [](const fs::path& d) {
             // A json value cannot hold a number past a double's range, so the first numeric field
             // is set to a marker, dumped, and the marker's text is then swapped for 1e400. 1e400
             // exceeds a double's maximum of about 1.8e308.
             json prefs = ReadJsonFile(d / "prefs.json");
             for (auto& [key, value] : prefs.items())
                 if (value.is_number()) {
                     value = 123456789;
                     break;
                 }
             std::string text = prefs.dump(2);
             text.replace(text.find("123456789"), 9, "1e400");
             WriteText(d / "prefs.json", text);
         },
         "prefs.json: not JSON"},
        {"field of the wrong type", SetField("objects.json", "hint", 5),
         "objects.json: slot 0: field \"hint\""},
    };
    // Each case copies clean_ afresh into "game", so spoilings never pile up from one case to the
    // next.
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = scratch_ / "game";
        fs::remove_all(dir);
        fs::copy(clean_, dir, fs::copy_options::recursive);
        c.spoil(dir);
        const fs::path out = scratch_ / "out.adg";
        const test::ProcessResult r = Tool({"pack", dir.string(), out.string()});
        EXPECT_EQ(r.status, 1) << r.errors;
        // Exactly one newline on stderr means exactly one complaint line.
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
        // The folder is named once, at the start of the path.
        const std::size_t first = r.errors.find(dir.string());
        EXPECT_NE(first, std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find(dir.string(), first + 1), std::string::npos) << r.errors;
        // No out.adg and no temporary names may appear: only the fixture files, this case's copy
        // and the process logs.
        EXPECT_EQ(FolderNames(scratch_.path()),
                  (std::vector<std::string>{"clean", "game", "game.adg", "process-stderr.txt",
                                            "process-stdout.txt"}));
    }
}

// The player draws a picture of a negative pattern size whole, as of size 0; pack and lint take it
// as the player does, and the bytes stay as they were.
TEST_F(HostileFolders, NegativePatternSizesPackAndPlayAsTheWholePicture) {
    // Changes the fixture's own clean_ folder; this is possible because each test gets a new
    // fixture.
    SetPictureField("patternwidth", -4)(clean_);
    SetPictureField("patternheight", -1)(clean_);
    const fs::path out = scratch_ / "out.adg";
    const test::ProcessResult packed = Tool({"pack", clean_.string(), out.string()});
    ASSERT_EQ(packed.status, 0) << packed.errors;
    const PictureSet set = Package(out).LoadPictures("inv.dxg");
    ASSERT_EQ(set.items.size(), 1u);
    // The negative values are stored as given and are not clamped to 0.
    EXPECT_EQ(set.items[0].patternwidth, -4);
    EXPECT_EQ(set.items[0].patternheight, -1);
    // Linting the changed package must give exactly the status and output of the original, so the
    // negative sizes add no messages.
    const test::ProcessResult linted = Tool({"lint", out.string()}),
                              before = Tool({"lint", game_.string()});
    EXPECT_EQ(linted.status, before.status);
    EXPECT_EQ(linted.output, before.output);
    const test::ProcessResult played = test::RunEngineProcess(
        {"--headless", "--ticks", "1", "--saves", (scratch_ / "saves").string(), out.string()},
        run_);
    EXPECT_EQ(played.status, 0) << played.errors;
}

struct UnpackCase {
    std::string name;
    std::vector<std::string> entries;  // added in this order, after the game's own
    std::string named;
};

TEST_F(HostileFolders, UnpackRefusesNamesItCannotWriteAndLeavesNothing) {
    // Two hundred ordinary entries come before the hostile names. A refusal therefore occurs after
    // many files could already have been written, and all of them must be gone afterwards.
    std::vector<std::string> many;
    for (int i = 0; i < 200; ++i) many.push_back("music\\" + std::to_string(i) + ".mid");
    auto with = [&](std::vector<std::string> tail) {
        std::vector<std::string> all = many;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const std::vector<UnpackCase> cases = {
        {"a file and a folder of one name", with({"music\\clash", "music\\clash\\inner"}),
         "music\\clash\\inner: needs music/clash as a folder"},
        {"a folder and a file of one name", with({"music\\clash\\inner", "music\\clash"}),
         "music\\clash: is a folder of another entry"},
        {"a name too long for a file", with({"music\\" + std::string(300, 'a')}),
         "a name of 300 bytes"},
        // The file is written beside a temporary name some 27 bytes longer.
        {"a name too long for the temporary name", with({"music\\" + std::string(232, 'a')}),
         "a name of 232 bytes"},
        {"the longest name a folder may have, as a file", with({std::string(255, 'a')}),
         "a name of 255 bytes"},
        {"a hidden name", with({".hidden"}), ".hidden: a name starting with a dot"},
        {"a hidden folder", with({"music\\.git\\config"}), "a name starting with a dot"},
    };
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameBuilder g = test::SoundGame();
        for (const std::string& entry : c.entries) g.AddFile(entry, {1, 2, 3});
        const fs::path adg = scratch_ / "hostile.adg";
        g.Write(adg);
        // Each case is run with the target folder first absent and then already present and empty.
        // After the failure an absent folder must still be absent and a present one must still be
        // empty.
        for (const bool exists : {false, true}) {
            const fs::path dir = scratch_ / "unpacked";
            if (exists) fs::create_directory(dir);
            const test::ProcessResult r = Tool({"unpack", adg.string(), dir.string()});
            EXPECT_EQ(r.status, 1) << r.errors;
            EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
            EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
            EXPECT_EQ(fs::exists(dir), exists);
            if (exists) {
                EXPECT_TRUE(fs::is_empty(dir));
            }
            fs::remove_all(dir);
            EXPECT_EQ(FolderNames(scratch_.path()),
                      (std::vector<std::string>{"clean", "game.adg", "hostile.adg",
                                                "process-stderr.txt", "process-stdout.txt"}));
        }
    }
}

TEST_F(HostileFolders, AnUnpackThatFailsHalfwayLeavesNothing) {
    // The last entry lies about its size: it fails when read, after the others were written.
    test::GameBuilder g = test::SoundGame();
    // Added last, after every other entry has been written, so that the failure happens late in
    // the unpack.
    g.AddFile("music\\last.mid", std::vector<uint8_t>(1000, 7));
    const fs::path adg = scratch_ / "lying.adg";
    g.Write(adg);
    // The entry holds 1000 bytes but is declared as 10, so it fails only when it is read.
    ondrel::test::SetDeclaredSize(adg, "music\\last.mid", 10);
    const fs::path dir = scratch_ / "unpacked";
    const test::ProcessResult r = Tool({"unpack", adg.string(), dir.string()});
    EXPECT_EQ(r.status, 1) << r.errors;
    EXPECT_NE(r.errors.find("music\\last.mid"), std::string::npos) << r.errors;
    // The half-written folder must be removed as a whole, not left with the entries written before
    // the failure.
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(FolderNames(scratch_.path()),
              (std::vector<std::string>{"clean", "game.adg", "lying.adg", "process-stderr.txt",
                                        "process-stdout.txt"}));
}

}  // namespace
}  // namespace ondrel::engine
