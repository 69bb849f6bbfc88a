// One small game per kind of problem: each break is found as exactly that one finding.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "lint/lint.h"
#include "ondrel/png_image.h"
#include "ondrel/record_codec.h"
#include "small_game.h"

namespace ondrel::lint {
namespace {

using editor::Project;
using testing::FilledSet;
using testing::SmallGame;

// One table row: a label, the edit that breaks the small game, and the severity, kind and place of
// the single finding the lint must then report.
struct Case {
    const char* name;
    std::function<void(Project&)> breakit;
    Severity severity;
    const char* kind;
    const char* where;
};

// gtest calls PrintTo to show a parameter. Printing only the label keeps failure messages to the
// row's name instead of a byte dump of the `std::function`.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Builds an action from a command and up to four strings. The numeric fields stay as the
// default-constructed record has them, so rows that need `num1` to `num3` set them afterwards.
tactionrec Action(const char* command, const char* s1 = "", const char* s2 = "",
                  const char* s3 = "", const char* s4 = "") {
    tactionrec a;
    a.command = command;
    a.str1 = s1;
    a.str2 = s2;
    a.str3 = s3;
    a.str4 = s4;
    return a;
}

// The hero's click script gets this one action.
std::function<void(Project&)> Script(tactionrec action) {
    // The lambda captures the action by value, so each row carries its own copy. It replaces
    // action 0 of event 0 of object 0, which SmallGame makes the hero.
    return [action](Project& p) { p.objects.Edit(0).events.Edit(0).actions.Edit(0) = action; };
}

tzonerec Zone(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* room,
              const char* path = "") {
    // Every zone built here is marked used. Its corners are stored as given, so rows can build
    // inverted zones or zones off the background.
    tzonerec z;
    z.left = left, z.top = top, z.right = right, z.bottom = bottom;
    z.used = true;
    z.destroom = room;
    z.destpath = path;
    return z;
}

tobjrec& AddSubject(Project& p, int slot, const char* name) {
    // Overwrites the object in the given slot as a subject whose resobject is "<self>". It returns
    // a reference into the project so callers can go on editing it.
    tobjrec& s = p.objects.Edit(slot);
    s.name = name;
    s.resobject = "<self>";
    s.kind = "subject";
    return s;
}

// An inventory panel 8 pixels high over the bottom rows 40 to 47 of the room.
void PanelAtBottom(Project& p) {
    // The panel picture is as wide as the room. Only `invx` and `invy` are set, so `viewy` keeps
    // whatever the project had.
    p.package->SavePictures(FilledSet(testing::kRoomWidth, 8, 0xFF202020), "inv.dxg");
    p.inventory.invx = 0;
    p.inventory.invy = 40;
}

// Each row must yield exactly one finding on the small game. An edit that also trips a second
// check fails on the count before kind or place are compared.
const Case kCases[] = {
    // The player starts in the room holding the main character and cannot start without one.
    {"no main character", [](Project& p) { p.prefs.mainchar.clear(); }, Severity::Error,
     "no-main-character", "preferences"},
    {"main character \"<none>\"", [](Project& p) { p.prefs.mainchar = "<none>"; }, Severity::Error,
     "no-main-character", "preferences"},
    {"main character that is no object", [](Project& p) { p.prefs.mainchar = "nobody"; },
     Severity::Error, "missing-object", "preferences"},
    {"main character standing in no room",
     [](Project& p) { p.rooms.Edit(0).objects[0] = troomobjrec{}; }, Severity::Error,
     "no-start-room", "preferences"},
    {"placed object without record",
     [](Project& p) {
         // Slot 1, beside the hero in slot 0, now places "ghost" at (5, 5), and no object record
         // has that name.
         p.rooms.Edit(0).objects[1] = troomobjrec{"ghost", 5, 5, 0, 100};
     },
     Severity::Error, "missing-object", "room \"hall\" object 1"},
    {"zone to a room that does not exist",
     [](Project& p) { p.rooms.Edit(0).zones[0] = Zone(0, 0, 10, 10, "cellar"); }, Severity::Error,
     "missing-room", "room \"hall\" zone 0"},
    {"zone to a path the room lacks",
     [](Project& p) { p.rooms.Edit(0).zones[2] = Zone(0, 0, 10, 10, "hall", "nowhere"); },
     Severity::Error, "missing-path", "room \"hall\" zone 2"},
    {"changeroom to a path the room lacks", Script(Action("changeroom", "hall", "nowhere")),
     Severity::Error, "missing-path", "object \"hero\" event 0 action 0"},
    {"object cursor that does not exist", [](Project& p) { p.objects.Edit(0).cursor = "hand"; },
     Severity::Error, "missing-cursor", "object \"hero\""},
    {"room music that does not exist", [](Project& p) { p.rooms.Edit(0).music = "theme"; },
     Severity::Error, "missing-music", "room \"hall\""},
    {"sprite file the package lacks", [](Project& p) { p.objects.Edit(0).standleft = "gone.dxg"; },
     Severity::Error, "missing-sprite", "object \"hero\""},
    {"changespr on <self> to a sprite the owner lacks",
     Script(Action("changespr", "<self>", "<self>", "<actual>", "walk.dxg")), Severity::Error,
     "missing-sprite", "object \"hero\" event 0 action 0"},
    {"playsnd of a sound the set lacks", Script(Action("playsnd", "<self>", "bell")),
     Severity::Error, "missing-wave", "object \"hero\" event 0 action 0"},
    {"callevent of an empty slot",
     [](Project& p) {
         // `num1` 5 points at event slot 5, where SmallGame set no script; only event 0 is given
         // one.
         tactionrec a = Action("callevent");
         a.num1 = 5;
         p.objects.Edit(0).events.Edit(0).actions.Edit(0) = a;
     },
     Severity::Error, "missing-event", "object \"hero\" event 0 action 0"},
    {"undecodable picture",
     [](Project& p) {
         PictureSet set = FilledSet(4, 8, 0xFF00FF00);
         set.items[0].png.resize(30);  // the header survives, the pixels do not
         p.package->SavePictures(set, "objects\\hero\\hero.dxg");
     },
     Severity::Error, "bad-picture", "entry \"objects\\hero\\hero.dxg\""},
    {"wave the mixer refuses",
     [](Project& p) {
         // The wave is saved under the name "bell" that the hero could play. Only the mixer's
         // refusal of its bytes is left to report, not a missing wave.
         const std::string junk = "RIFF\x04\0\0\0WAVEjunk";
         p.package->SaveWaves(
             WaveSet{{WaveItem{"bell", std::vector<uint8_t>(junk.begin(), junk.end())}}},
             "objects\\hero\\waves.dxw");
     },
     Severity::Error, "bad-wave", "entry \"objects\\hero\\waves.dxw\""},
    {"music file the mixer refuses",
     [](Project& p) {
         // The music record exists and the hall uses it, so the only fault left is the content of
         // `music\theme.mp3`.
         p.musics.Edit(0) = tmusicrec{"theme", "theme.mp3"};
         p.rooms.Edit(0).music = "theme";
         const std::string junk = "no frame of sound anywhere in here";
         p.package->SaveBytes(std::vector<uint8_t>(junk.begin(), junk.end()), "music\\theme.mp3");
     },
     Severity::Error, "bad-music", "entry \"music\\theme.mp3\""},
    {"game room nothing leads to",
     [](Project& p) {
         // The attic copies the hall's record, so it keeps the picture names "hall.dxg" and
         // "mask.dxg". The two saves below supply them under the attic's folder, and the objects
         // are cleared so the hero is not placed twice. Being unreachable is then the only fault.
         troomrec attic = p.rooms[0];
         attic.name = "attic";
         attic.objects = {};
         p.rooms.Edit(1) = attic;
         p.package->SavePictures(FilledSet(testing::kRoomWidth, testing::kRoomHeight, 0xFF000001),
                                 "rooms\\attic\\mask.dxg");
         p.package->SavePictures(FilledSet(testing::kRoomWidth, testing::kRoomHeight, 0xFF000000),
                                 "rooms\\attic\\hall.dxg");
     },
     Severity::Warning, "unreachable-room", "room \"attic\""},
    {"use-with a subject nothing gives",
     [](Project& p) {
         // The subject gets an empty wave set of its own. The hero's event 1 uses it with nothing
         // that gives it, so the finding points at event 1, not event 0.
         AddSubject(p, 1, "rope");
         p.package->SaveWaves(WaveSet{}, "objects\\rope\\waves.dxw");
         p.objects.Edit(0).events.Edit(1).event = "onusewith";
         p.objects.Edit(0).events.Edit(1).str1 = "rope";
     },
     Severity::Warning, "unwinnable-subject", "object \"hero\" event 1"},
    {"zone beyond the background",
     [](Project& p) { p.rooms.Edit(0).zones[0] = Zone(100, 0, 120, 10, "hall"); },
     Severity::Warning, "zone-outside", "room \"hall\" zone 0"},
    {"\"Std right\" template beyond a narrow room",
     [](Project& p) { p.rooms.Edit(0).zones[1] = Zone(768, 0, 799, 479, "hall"); },
     Severity::Warning, "zone-template", "room \"hall\" zone 1"},
    {"\"Std right\" template half inside a 780-pixel room",
     [](Project& p) {
         // Background and mask are 780 wide. The zone's columns 768 to 799 then lie 12 inside the
         // room and 20 past its edge; the near miss below widens the room to 800 and finds
         // nothing.
         p.package->SavePictures(FilledSet(780, 48, 0xFF336699), "rooms\\hall\\hall.dxg");
         p.package->SavePictures(FilledSet(780, 48, 0xFF000001), "rooms\\hall\\mask.dxg");
         p.rooms.Edit(0).zones[2] = Zone(768, 0, 799, 479, "hall");
     },
     Severity::Warning, "zone-template", "room \"hall\" zone 2"},
    {"object wholly under the inventory panel",
     [](Project& p) {
         PanelAtBottom(p);
         p.rooms.Edit(0).objects[0].y = 40;  // the hero's 8 rows: 40 to 47
     },
     Severity::Warning, "under-panel", "room \"hall\" object 0"},
    {"object under the panel once the room view is shifted",
     [](Project& p) {
         PanelAtBottom(p);
         p.inventory.viewy = 10;  // the hero's rows 30 to 37 show at 40 to 47
     },
     Severity::Warning, "under-panel", "room \"hall\" object 0"},
    {"zone with left past right",
     [](Project& p) { p.rooms.Edit(0).zones[3] = Zone(30, 0, 10, 10, "hall"); }, Severity::Warning,
     "zone-inverted", "room \"hall\" zone 3"},
    {"path starting off the background",
     [](Project& p) { p.rooms.Edit(0).paths[0] = tpathrec{"path0", "<nochange>", -5, 10, 20, 30}; },
     Severity::Warning, "path-outside", "room \"hall\" path \"path0\""},
    {"walk mask smaller than the background",
     [](Project& p) {
         // The mask is 32 by 24, half the 64 by 48 background each way.
         p.package->SavePictures(FilledSet(32, 24, 0xFF000001), "rooms\\hall\\mask.dxg");
     },
     Severity::Warning, "walkmask-size", "room \"hall\""},
    {"playanim waiting on an object that is not animated",
     [](Project& p) {
         tactionrec a = Action("playanim", "<self>", "<self>", "hero.dxg", "true");
         a.num1 = 100;
         a.num2 = 1;
         p.objects.Edit(0).animated = false;  // a new character starts animated
         p.objects.Edit(0).events.Edit(0).actions.Edit(0) = a;
     },
     Severity::Warning, "wait-forever", "object \"hero\" event 0 action 0"},
    {"walkto waiting for a point off the ground",
     [](Project& p) {
         // A wall two pixels wide at x 40.
         PictureSet mask = FilledSet(testing::kRoomWidth, testing::kRoomHeight, 0xFF000001);
         // The solid walkable mask is decoded, columns 40 and 41 are overwritten on every row, and
         // the image is encoded again.
         Image image = DecodePng(mask.items[0].png, "mask");
         for (int y = 0; y < image.height; ++y)
             for (int x : {40, 41}) image.pixels[y * image.width + x] = 0xFF000000;
         mask.items[0].png = EncodePng(image);
         p.package->SavePictures(mask, "rooms\\hall\\mask.dxg");
         tactionrec a = Action("walkto", "<self>", "<actual>", "room", "<nochange>");
         a.num1 = 41;
         a.num2 = 20;
         a.num3 = 1;
         p.objects.Edit(0).events.Edit(0).actions.Edit(0) = a;
     },
     Severity::Warning, "wait-forever", "object \"hero\" event 0 action 0"},
    {"hint without translation",
     [](Project& p) {
         // One language whose line for "The hero" has an empty lang1, so the hint has no
         // translation. This is only Info.
         p.prefs.langcount = 1;
         p.objects.Edit(0).hint = "The hero";
         p.languages.push_back("text=\"The hero\" lang1=\"\" ");
     },
     Severity::Info, "untranslated", "object \"hero\""},
    {"hint with a double quote", [](Project& p) { p.objects.Edit(0).hint = "The \"hero\""; },
     Severity::Error, "quote-in-text", "object \"hero\""},
    {"window size the player refuses", [](Project& p) { p.prefs.width = -1; }, Severity::Error,
     "window-size", "preferences"},
    {"prefs.dat of two records",
     [](Project& p) {
         // prefs.dat holds the same encoded record twice in a row.
         const std::vector<uint8_t> one = EncodeRecord(p.prefs);
         std::vector<uint8_t> two = one;
         two.insert(two.end(), one.begin(), one.end());
         p.package->SaveBytes(two, "prefs.dat");
     },
     Severity::Warning, "extra-records", "entry \"prefs.dat\""},
    {"inv.dat a byte long",
     [](Project& p) {
         std::vector<uint8_t> bytes = EncodeRecord(p.inventory);
         // A single zero byte after the inventory record also counts as extra records, though it
         // is shorter than one.
         bytes.push_back(0);
         p.package->SaveBytes(bytes, "inv.dat");
     },
     Severity::Warning, "extra-records", "entry \"inv.dat\""},
    {"picture set nothing names",
     [](Project& p) {
         // A picture set in the hero's folder that no record names is reported only as Info.
         p.package->SavePictures(FilledSet(4, 4, 0xFF000000), "objects\\hero\\old.dxg");
     },
     Severity::Info, "unused-file", "entry \"objects\\hero\\old.dxg\""},
};

// Each test gets a pid-named folder in temp, removed with all its contents in TearDown. PathOf may
// be called repeatedly, because `create_directories` leaves an existing folder alone.
class LintKinds : public ::testing::TestWithParam<Case> {
  protected:
    std::string PathOf(const char* file) {
        folder_ =
            std::filesystem::temp_directory_path() / ("ondrel-lint-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        return (folder_ / file).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

// The unbroken game must lint empty first, so any finding after the edit comes from the row. When
// the count is wrong, the last finding is printed.
TEST_P(LintKinds, FindsExactlyTheBreak) {
    MixerProbe audio;
    Project project = SmallGame(PathOf("small.adg"));
    ASSERT_EQ(LintGame(project, audio), std::vector<Finding>{}) << "the unbroken game";
    GetParam().breakit(project);
    std::vector<Finding> findings = LintGame(project, audio);
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? "" : FormatLine(findings.back()));
    EXPECT_EQ(findings[0].kind, GetParam().kind) << FormatLine(findings[0]);
    EXPECT_EQ(findings[0].where, GetParam().where);
    EXPECT_EQ(findings[0].severity, GetParam().severity);
}

// Near misses of the checks above that must find nothing.
const std::pair<const char*, std::function<void(Project&)>> kClean[] = {
    {"object partly above the panel",
     [](Project& p) {
         PanelAtBottom(p);
         // With the panel on rows 40 to 47, y 39 puts the hero's 8 rows on 39 to 46, so row 39
         // stays above the panel.
         p.rooms.Edit(0).objects[0].y = 39;
     }},
    {"object under the panel of a menu room",
     [](Project& p) {
         PanelAtBottom(p);
         p.rooms.Edit(0).objects[0].y = 40;
         // Same place as the under-panel row, but a room that is not a game room is exempt.
         p.rooms.Edit(0).gameroom = false;
     }},
    {"\"Std right\" template in an 800-pixel room",
     [](Project& p) {
         // At 800 pixels wide, the zone's columns 768 to 799 lie wholly inside the room, so no
         // template warning is due.
         p.package->SavePictures(FilledSet(800, 48, 0xFF336699), "rooms\\hall\\hall.dxg");
         p.package->SavePictures(FilledSet(800, 48, 0xFF000001), "rooms\\hall\\mask.dxg");
         p.rooms.Edit(0).zones[1] = Zone(768, 0, 799, 479, "hall");
     }},
};

TEST_F(LintKinds, NearMissesFindNothing) {
    MixerProbe audio;
    // Each near miss starts from a freshly built Project, so one case's edit never reaches the
    // next.
    for (const auto& [name, change] : kClean) {
        Project project = SmallGame(PathOf("small.adg"));
        change(project);
        std::vector<Finding> findings = LintGame(project, audio);
        EXPECT_EQ(findings, std::vector<Finding>{})
            << name << ": " << (findings.empty() ? "" : FormatLine(findings.front()));
    }
}

// Test names come from the row labels with each non-alphanumeric character turned into '_'. For
// example, "inv.dat a byte long" becomes "inv_dat_a_byte_long".
INSTANTIATE_TEST_SUITE_P(Table, LintKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             // The cast to unsigned char is needed because `isalnum` is undefined
                             // for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace ondrel::lint
