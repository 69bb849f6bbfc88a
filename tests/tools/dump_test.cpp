// The dump of a package zipped by the system's zip program from records laid out by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "dump.h"
#include "json_text.h"
#include "ondrel/errors.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Writes a length-prefixed string: one length byte, then the bytes with no terminator. The rest of
// the zeroed record is left as it was.
void PutStr(Bytes& b, std::size_t off, std::string_view s) {
    b[off] = static_cast<uint8_t>(s.size());
    std::memcpy(b.data() + off + 1, s.data(), s.size());
}
// Writes the low `width` bytes of v, least significant first. A negative v comes out in two's
// complement, so -1 at width 2 is FF FF.
void PutLE(Bytes& b, std::size_t off, int64_t v, int width) {
    for (int i = 0; i < width; ++i) b[off + i] = static_cast<uint8_t>(v >> (8 * i));
}

// File writes each record under dir_/files and remembers its name. Zip then packs the remembered
// names, in that order, with the system zip run from inside that folder, so each entry is stored
// under its bare name.
class HandMadePackage : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ondrel-dump-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "files");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void File(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / "files" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        names_.push_back(name);
    }
    // Each name is put in single quotes. The names used here hold no quote, so the command cannot
    // break on them.
    fs::path Zip() {
        fs::path zip = dir_ / "game.adg";
        std::string cmd = "cd '" + (dir_ / "files").string() + "' && zip -q '" + zip.string() + "'";
        for (const auto& n : names_) cmd += " '" + n + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return zip;
    }

    fs::path dir_;
    std::vector<std::string> names_;
    // Collects what DumpPackage reports besides the JSON it returns.
    std::ostringstream notes_;
};

TEST_F(HandMadePackage, ShowsEveryFieldAsStored) {
    // The prefs record is 564 bytes. The second wrong-message string starts at 217 + 31 = 248, so
    // these messages take 31-byte slots from offset 217. The width is a 4-byte field at 528, and
    // byte 557 is read as cometopickup.
    Bytes prefs(564, 0);
    PutStr(prefs, 0, "Quest");
    PutStr(prefs, 217 + 31, "second message");
    PutLE(prefs, 528, 800, 4);
    prefs[557] = 1;
    File("prefs.dat", prefs);

    // Shells take 48 bytes each from offset 56, so slot 2 starts at 152. Setting its byte at +16
    // makes the dump list it as the one shell. Objects take 44 bytes each from 1496, so slot 1
    // starts at 1540, with a name and a 4-byte size at +40.
    Bytes inv(1940, 0);
    PutLE(inv, 56 + 2 * 48 + 16, 1, 1);
    PutStr(inv, 56 + 2 * 48 + 17, "key");
    PutStr(inv, 1496 + 44, "button");
    PutLE(inv, 1496 + 44 + 40, 100, 4);
    File("inv.dat", inv);

    // Two objects of 94752 bytes each, with the door second. Its events take 9236 bytes from
    // +1074, event 3 holds actions of 452 bytes from 196 into the event, and action 5 is filled.
    // The single 0xFF byte shows up below as -1 in numvars[1].
    Bytes objects(2 * 94752, 0);
    PutStr(objects, 0, "hero");
    PutStr(objects, 94752, "door");
    PutLE(objects, 94752 + 1058, 128, 2);
    PutStr(objects, 94752 + 1074 + 3 * 9236, "onclick");
    const std::size_t action = 94752 + 1074 + 3 * 9236 + 196 + 5 * 452;
    PutStr(objects, action, "showhint");
    PutStr(objects, action + 186, "Locked#Really");
    PutLE(objects, action + 442, -1, 2);
    objects[94752 + 93466 + 1] = 0xFF;
    File("objects.dat", objects);

    // In the 4116-byte room, zones take 181 bytes from 1526 and paths 78 bytes from 3336. Placed
    // objects take 44 bytes from 204, so slot 3 starts at 336, with its size at +40.
    Bytes rooms(4116, 0);
    PutStr(rooms, 0, "hall");
    const std::size_t zone = 1526 + 4 * 181;
    rooms[zone + 16] = 1;
    PutStr(rooms, zone + 119, "yard");
    PutStr(rooms, 3336 + 78, "path1");
    PutStr(rooms, 204 + 44 * 3, "door");
    PutLE(rooms, 204 + 44 * 3 + 40, 150, 4);
    File("rooms.dat", rooms);

    Bytes cursors(44, 0);
    PutStr(cursors, 0, "arrow");
    PutLE(cursors, 40, 250, 4);
    File("cursors.dat", cursors);
    // An empty music.dat holds zero records, so the dump's music list is empty rather than an
    // error.
    File("music.dat", {});
    // Lines end in CRLF. The dump keeps the trailing space of the second line, as the check below
    // shows.
    std::string lines = "Game language file\r\ntext=\"Locked\" lang1=\"Zu\" \r\n";
    File("languages.txt", Bytes(lines.begin(), lines.end()));
    File("objects\\door\\sprite1.dxg", {});

    nlohmann::json d = DumpPackage(Package(Zip()), notes_);

    EXPECT_EQ(notes_.str(), "");  // one record each: nothing left unread
    // Eight entries, listed in the order zip stored them, with the backslashed file name as one
    // entry.
    EXPECT_EQ(d["entries"].size(), 8u);
    EXPECT_EQ(d["entries"][7], "objects\\door\\sprite1.dxg");
    EXPECT_EQ(d["prefs"]["caption"], "Quest");
    EXPECT_EQ(d["prefs"]["wrongmsgs"][1], "second message");
    EXPECT_EQ(d["prefs"]["width"], 800);
    EXPECT_EQ(d["prefs"]["cometopickup"], true);
    // A zeroed field must not appear under an empty key.
    EXPECT_FALSE(d["prefs"].contains(""));
    EXPECT_EQ(d["inv"]["shells"].size(), 1u);
    EXPECT_EQ(d["inv"]["shells"][0]["slot"], 2);
    EXPECT_EQ(d["inv"]["shells"][0]["objname"], "key");
    EXPECT_EQ(d["inv"]["objects"][0]["slot"], 1);
    EXPECT_EQ(d["inv"]["objects"][0]["size"], 100);

    ASSERT_EQ(d["objects"].size(), 2u);
    const auto& door = d["objects"][1];
    EXPECT_EQ(door["slot"], 1);
    EXPECT_EQ(door["alpha"], 128);
    EXPECT_EQ(door["numvars"], nlohmann::json({0, -1, 0, 0, 0}));
    EXPECT_EQ(door["textvars"].size(), 5u);
    // Reserved bytes are left out of the dump.
    EXPECT_FALSE(door.contains("reserved"));
    ASSERT_EQ(door["events"].size(), 1u);
    EXPECT_EQ(door["events"][0]["slot"], 3);
    EXPECT_EQ(door["events"][0]["event"], "onclick");
    ASSERT_EQ(door["events"][0]["actions"].size(), 1u);
    const auto& a = door["events"][0]["actions"][0];
    EXPECT_EQ(a["pos"], 5);
    EXPECT_EQ(a["command"], "showhint");
    EXPECT_EQ(a["text"], "Locked#Really");
    EXPECT_EQ(a["num1"], -1);

    const auto& hall = d["rooms"][0];
    EXPECT_EQ(hall["zones"][0]["slot"], 4);
    EXPECT_EQ(hall["zones"][0]["destroom"], "yard");
    EXPECT_EQ(hall["zones"][0]["used"], true);
    EXPECT_EQ(hall["paths"][0]["slot"], 1);
    EXPECT_EQ(hall["objects"][0]["slot"], 3);
    EXPECT_EQ(hall["objects"][0]["size"], 150);
    EXPECT_EQ(d["cursors"][0]["speed"], 250);
    EXPECT_EQ(d["musics"].size(), 0u);
    EXPECT_EQ(d["languages"][1], "text=\"Locked\" lang1=\"Zu\" ");
}

TEST_F(HandMadePackage, MissingOrBrokenRecordFilesAreNamed) {
    File("prefs.dat", Bytes(564, 0));
    File("inv.dat", Bytes(1940, 0));
    // objects.dat is one byte short of a whole 94752-byte record. The error must name that file.
    File("objects.dat", Bytes(94751, 0));
    fs::path zip = Zip();
    try {
        DumpPackage(Package(zip), notes_);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("objects.dat"), std::string::npos) << e.what();
    }
}

// Games made elsewhere hold Latin-1 text: the dump shows it as the characters it codes, where
// UTF-8 text passes unchanged.
TEST_F(HandMadePackage, TextThatIsNotUtf8ShowsAsLatin1) {
    Bytes prefs(564, 0);
    // The byte 0xEA alone is not valid UTF-8, so the whole caption becomes an escaped-bytes
    // object. The next string is valid UTF-8 and passes as characters.
    PutStr(prefs, 0, "Qu\xeate");
    PutStr(prefs, 217 + 31, "Gr\xc3\xbc\xc3\x9f");
    File("prefs.dat", prefs);
    File("inv.dat", Bytes(1940, 0));
    for (const char* table : {"objects.dat", "rooms.dat", "cursors.dat", "music.dat"})
        File(table, {});
    std::string lines = "Game language file\r\ntext=\"Door\" lang1=\"T\xfcr\" \r\n";
    File("languages.txt", Bytes(lines.begin(), lines.end()));
    const nlohmann::json d = DumpPackage(Package(Zip()), notes_);
    // As unpack writes them: UTF-8 as it is, other text as escaped bytes.
    EXPECT_EQ(d["prefs"]["caption"], (nlohmann::json{{"bytes", "Qu\\xEAte"}}));
    EXPECT_EQ(d["prefs"]["wrongmsgs"][1], "Gr\u00fc\u00df");
    EXPECT_EQ(d["languages"][1], (nlohmann::json{{"bytes", "text=\"Door\" lang1=\"T\\xFCr\" "}}));
}

// Both directions are checked on each case, so each JSON form must read back to exactly the bytes
// it came from. In the bytes form, a backslash is doubled, and bytes below 0x20, 0x7F and
// non-ASCII bytes become \xHH in upper case. Other ASCII, including the quote, stays as it is.
TEST(JsonText, TextsThatAreNotUtf8AreWrittenAsEscapedBytes) {
    const struct {
        std::string text;
        nlohmann::json json;
    } cases[] = {
        {"Gr\xc3\xbc\xc3\x9f", "Gr\u00fc\u00df"},
        {"", ""},
        {"K\xe4se", {{"bytes", "K\\xE4se"}}},
        {"a\\b\xe4", {{"bytes", "a\\\\b\\xE4"}}},
        {std::string("\x00\x1f\x7f\x80\xff\"", 6), {{"bytes", "\\x00\\x1F\\x7F\\x80\\xFF\""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToJson(c.text), c.json) << c.json.dump();
        EXPECT_EQ(TextFromJson(c.json), c.text) << c.json.dump();
    }
    EXPECT_EQ(TextFromJson({{"bytes", "\\xe4"}}), "\xe4");  // either case of hex digit
    // These are refused: a non-object, an escape with one hex digit, an unknown escape, a
    // non-ASCII character inside "bytes", an extra key, and a lone backslash.
    for (const nlohmann::json& bad :
         {nlohmann::json(1), nlohmann::json{{"bytes", "\\x4"}}, nlohmann::json{{"bytes", "\\q"}},
          nlohmann::json{{"bytes", "\u00e4"}}, nlohmann::json{{"bytes", "a"}, {"more", 1}},
          nlohmann::json{{"bytes", "\\"}}})
        EXPECT_THROW(TextFromJson(bad), FormatError) << bad.dump();
}

}  // namespace
}  // namespace ondrel
