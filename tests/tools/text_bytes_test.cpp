// A game made elsewhere, with Windows-1252 names and texts: unpack and pack keep every byte,
// PO export writes UTF-8 that gettext's checker accepts, PO import converts and refuses by rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "commands.h"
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

// Each byte above 0x7F here sits between ASCII letters, so the text is not valid UTF-8. The unpack
// test expects it in objects.json as escaped bytes, and the export test as UTF-8.
const std::string kKey = "Schl\xfcssel";               // Windows-1252 u-umlaut
const std::string kHint = "Ein \x84Schl\xfcssel\x93";  // low and high curly quotes
// The literal is split after \xfc because 'c' is a hex digit and would otherwise be read as part
// of the escape; the room's name and the PO msgid below are split the same way.
const std::string kKitchen =
    "Die K\xfc"
    "che";
const std::string kSpeech = "a\\b \xe4 \x81\x8d";  // a backslash and undefined bytes

// Writes a package in which every kind of stored text, and several entry names, hold Windows-1252
// bytes. This covers the prefs, object, room, cursor and music tables, the inventory,
// languages.txt, picture and wave names, and paths under the object's folder. kKey is the object's
// name, the room's object reference, the inventory shell's object and the folder name, so all
// these references agree.
void WriteWesternGame(const fs::path& path) {
    Package::CreateEmpty(path);
    Package p(path);
    tprefsrec prefs;
    prefs.caption = "Caf\xe9";
    prefs.wrongmsgs[0] = "Das geht nicht\x85";
    // Two languages, matching the lang1 and lang2 columns of every row written to languages.txt
    // below.
    prefs.langcount = 2;
    prefs.width = 640;  // a window the player opens, else pack refuses the game
    prefs.height = 480;
    p.SaveBytes(EncodeRecord(prefs), "prefs.dat");

    std::vector<tobjrec> objects(1);
    objects[0].name = kKey;
    objects[0].hint = kHint;
    objects[0].events.Edit(0).event = "onclick";
    objects[0].events.Edit(0).actions.Edit(0).command = "showhint";
    objects[0].events.Edit(0).actions.Edit(0).text = kSpeech;
    p.SaveBytes(WriteTable(objects), "objects.dat");
    std::vector<troomrec> rooms(1);
    rooms[0].name =
        "K\xfc"
        "che";
    rooms[0].caption = kKitchen;
    rooms[0].objects[0].objname = kKey;
    p.SaveBytes(WriteTable(rooms), "rooms.dat");
    std::vector<tcursorrec> cursors(1);
    cursors[0].name = "Pfeil\xa0";
    p.SaveBytes(WriteTable(cursors), "cursors.dat");
    std::vector<tmusicrec> musics(1);
    musics[0] = {"Th\xe8me", "th\xe8me.mid"};
    p.SaveBytes(WriteTable(musics), "music.dat");
    tinvrec inv;
    inv.shells[0].used = true;
    inv.shells[0].objname = kKey;
    p.SaveBytes(EncodeRecord(inv), "inv.dat");

    // After the header, the kitchen and hint rows hold texts the game uses, namely the room
    // caption and the object hint. The "Weg" row matches no text of the game, so PoImportByRule
    // expects it reported as unused.
    p.SaveStrings(
        {"Game language file", "text=\"" + kKitchen + "\"  lang1=\"The kitchen\"  lang2=\"\" ",
         "text=\"Weg\"  lang1=\"Gone\"  lang2=\"Parti\" ",
         "text=\"" + kHint + "\"  lang1=\"A \x93key\x94\"  lang2=\"\" "},
        "languages.txt");
    PictureSet set;
    set.items.push_back({.name = "\x80uro", .png = EncodePng(Image{1, 1, {0xFF000000}})});
    p.SavePictures(set, "objects\\" + kKey + "\\sprite.dxg");
    // The wave set's entry path carries the same non-ASCII object name, so entry names are tested
    // as well as texts.
    p.SaveWaves({{{"kl\xe4ng", {'R', 'I', 'F', 'F'}}}}, "objects\\" + kKey + "\\waves.dxw");
    p.SaveWaves({}, "sounds.dxw");
    p.SaveBytes(std::vector<uint8_t>{0, 1, 2}, "music\\th\xe8me.mid");
}

class WesternGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/ondrel-western-XXXXXX";
        // mkdtemp fills in the buffer's XXXXXX and returns it; dir_ copies the name before the
        // buffer goes out of scope.
        dir_ = ::mkdtemp(pattern);
        game_ = P("game.adg");
        // Every test starts from a freshly written game inside its own folder.
        WriteWesternGame(game_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    std::string Run(std::vector<std::string> args) {
        std::ostringstream out;
        RunCommand(args, out);
        return out.str();
    }
    std::vector<std::string> Languages() { return Package(game_).LoadStrings("languages.txt"); }
    // Raw entry bytes, used wherever even a change in encoding alone must count as a change.
    std::vector<uint8_t> LanguageBytes() { return Package(game_).ReadEntry("languages.txt"); }
    std::string ReadText(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WritePo(const std::string& name, const std::string& charset, const std::string& body) {
        std::ofstream(P(name), std::ios::binary)
            << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" << charset << "\\n\"\n\n"
            << body;
    }

    fs::path dir_;
    std::string game_;
};

// Unpack must print nothing and write Windows-1252 text as escaped bytes, and the folder must pack
// back into a package with the same entries, in the same order and with identical bytes.
TEST_F(WesternGameTest, UnpackAndPackKeepEveryByte) {
    std::ostringstream notes;
    UnpackPackage(Package(game_), P("text"), notes);
    EXPECT_EQ(notes.str(), "");
    const json objects = ReadJsonFile(P("text") + "/objects.json");
    EXPECT_EQ(objects[0]["name"], (json{{"bytes", "Schl\\xFCssel"}}));
    // In the expected value the stored backslash is doubled: the text a\b comes out as a\\b, so it
    // cannot be read as the start of an escape such as \xE4.
    EXPECT_EQ(objects[0]["events"][0]["actions"][0]["text"],
              (json{{"bytes", "a\\\\b \\xE4 \\x81\\x8D"}}));
    PackFolder(P("text"), P("again.adg"));

    Package before(game_), after(P("again.adg"));
    // ASSERT rather than EXPECT, because with differing name lists the loop below would read
    // entries that one package lacks.
    ASSERT_EQ(before.EntryNames(), after.EntryNames());
    for (const std::string& name : before.EntryNames())
        EXPECT_TRUE(before.ReadEntry(name) == after.ReadEntry(name)) << name;
}

TEST_F(WesternGameTest, PoExportIsUtf8ThatGettextAccepts) {
    // Exporting language 1 then writes the rows that update produced.
    Run({"lang", "update", game_});  // the lines as the editor writes them
    Run({"lang", "export", game_, "1", P("de.po")});
    const std::string po = ReadText(P("de.po"));
    // The hint's Windows-1252 quotes and u-umlaut appear as UTF-8 in the msgid, and its lang1 text
    // becomes the msgstr, also in UTF-8.
    EXPECT_NE(po.find("msgid \"Ein \xe2\x80\x9eSchl\xc3\xbcssel\xe2\x80\x9c\"\n"
                      "msgstr \"A \xe2\x80\x9ckey\xe2\x80\x9d\""),
              std::string::npos)
        << po;
    // The room's name is written as the message's reference comment, converted the same way.
    EXPECT_NE(po.find("#: K\xc3\xbc"
                      "che\n"),
              std::string::npos)
        << po;
    // Everything above runs without gettext. When msgfmt is missing, GTEST_SKIP returns here, so
    // the msgfmt -c check and the import below are both skipped.
    if (std::system("command -v msgfmt >/dev/null") != 0) GTEST_SKIP() << "msgfmt not installed";
    const std::string check = "msgfmt -c -o /dev/null '" + P("de.po") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0);

    // Read back unchanged, the stored bytes stay as they were.
    const std::vector<uint8_t> stored = LanguageBytes();
    // Importing the file just exported must leave languages.txt byte for byte as it was, so what
    // export converted comes back as the same stored bytes.
    Run({"lang", "import", game_, "1", P("de.po")});
    EXPECT_EQ(LanguageBytes(), stored);
}

TEST_F(WesternGameTest, PoImportByRule) {
    const std::string kitchen =
        "msgid \"Die K\xc3\xbc"
        "che\"\n";
    const std::vector<std::string> original = Languages();
    struct Case {
        const char* what;
        std::string charset, body;
        std::vector<std::string> options;
        std::string error;    // empty: imported
        std::string kitchen;  // its stored line after the import; empty: as before
    };
    const std::string gone = "text=\"Weg\"  lang1=\"Gone\"  lang2=\"Parti\" ";
    // Error cases must end in a FormatError whose message begins with the PO file's path and holds
    // the given text. The NUL errors name a line: 5 for the msgstr with the escaped NUL, 7 for the
    // third string line holding the hex NUL, and 4 for the msgid. The PO text A\\0 is an escaped
    // backslash followed by a digit, so it imports as A\0 instead of being refused.
    const Case cases[] = {
        {"a line break",
         "UTF-8",
         kitchen + "msgstr \"Die\\nK\xc3\xbc"
                   "che\"\n",
         {},
         "translation of \"Die K\xc3\xbc"
         "che\" holds a double quote or a line break"},
        // The PO reader hands texts over as C strings: a NUL would cut them short there.
        {"an escaped NUL",
         "UTF-8",
         kitchen + "msgstr \"Der\\0Garten\"\n",
         {},
         ":5: the translation of \"Die K\xc3\xbc"
         "che\" holds a NUL"},
        {"a NUL in hex on a line of its own",
         "UTF-8",
         kitchen + "msgstr \"\"\n\"Der\"\n\"\\x00Garten\"\n",
         {},
         ":7: the translation of \"Die K\xc3\xbc"
         "che\" holds a NUL"},
        {"a NUL in the msgid",
         "UTF-8",
         "msgid \"Die\\000\"\nmsgstr \"Tor\"\n",
         {},
         ":4: the message \"Die\\000\" holds a NUL in its msgid"},
        {"a backslash before a 0",
         "UTF-8",
         kitchen + "msgstr \"A\\\\0\"\n",
         {},
         "",
         "text=\"" + kKitchen + "\"  lang1=\"A\\0\"  lang2=\"\" "},
        {"converted from ISO-8859-1",
         "ISO-8859-1",
         "msgid \"Die K\xfc"
         "che\"\nmsgstr \"T\xfcr\"\n",
         {},
         "",
         "text=\"" + kKitchen + "\"  lang1=\"T\xc3\xbcr\"  lang2=\"\" "},
        {"not valid in its charset",
         "ASCII",
         kitchen + "msgstr \"T\xfcr\"\n",
         {},
         "invalid multibyte sequence"},
        {"a charset with no converter",
         "X-NONESUCH",
         kitchen + "msgstr \"Tor\"\n",
         {},
         "charset X-NONESUCH cannot be converted"},
        {"an empty msgstr", "UTF-8", kitchen + "msgstr \"\"\n", {}, ""},
        {"fuzzy left out", "UTF-8", "#, fuzzy\n" + kitchen + "msgstr \"Tor\"\n", {}, ""},
        {"fuzzy taken",
         "UTF-8",
         "#, fuzzy\n" + kitchen + "msgstr \"Tor\"\n",
         {"--fuzzy"},
         "",
         "text=\"" + kKitchen + "\"  lang1=\"Tor\"  lang2=\"\" "},
        {"unused rows dropped", "UTF-8", "", {"--drop-unused"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the game afresh, so no case sees languages.txt as an earlier import
        // left it.
        WriteWesternGame(game_);
        WritePo("in.po", c.charset, c.body);
        // These bytes are taken before the import so a refusal can be checked to have written
        // nothing.
        const std::vector<uint8_t> before = LanguageBytes();
        std::vector<std::string> args = {"lang", "import", game_, "1", P("in.po")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        if (!c.error.empty()) {
            try {
                Run(args);
                ADD_FAILURE() << "imported";
            } catch (const FormatError& e) {
                // Any other exception type escapes the loop and fails the test; a FormatError must
                // carry the case's text and start with the PO path, at position 0.
                EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
                EXPECT_EQ(std::string(e.what()).find(P("in.po")), 0u) << e.what();
            }
            EXPECT_EQ(LanguageBytes(), before);
            continue;
        }
        const std::string out = Run(args);
        // Only the first option decides this; in the fuzzy-taken case, --fuzzy leaves drop false.
        const bool drop = !c.options.empty() && c.options[0] == "--drop-unused";
        // Every successful case reports one unused row: the "Weg" row, which no text of the game
        // matches.
        EXPECT_NE(out.find(drop ? "1 rows for texts the game no longer has dropped"
                                : "1 rows for texts the game no longer has kept"),
                  std::string::npos)
            << out;
        const std::vector<std::string> lines = Languages();
        // Header, the grid's empty row, the game's texts in order, then the unused row.
        ASSERT_GE(lines.size(), 6u);
        // original still has the kitchen at index 1. After the import, the grid's empty row takes
        // index 1 and pushes the kitchen to 2, while index 3 holds the hint row in both lists. An
        // empty expected kitchen, as for an empty msgstr or a fuzzy entry left out, means the
        // stored row is unchanged.
        EXPECT_EQ(lines[2], c.kitchen.empty() ? original[1] : c.kitchen);
        EXPECT_EQ(lines[3], original[3]);
        // With --drop-unused the "Weg" row must be gone entirely; otherwise it must be kept as the
        // last line.
        if (drop)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), gone), lines.end());
        else
            EXPECT_EQ(lines.back(), gone);
    }
}

}  // namespace
}  // namespace ondrel::tool
