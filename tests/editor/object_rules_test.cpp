// The object editor's rules that need no window: what the form shows and stores, the names of
// new sprites, renaming, and the preview's geometry.

#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "ondrel/record_codec.h"
#include "project/object_form.h"
#include "project/object_resources.h"

namespace ondrel::editor {
namespace {

// Every field the form owns holds a value of its own, so that a field stored into another's
// place shows.
tobjrec Distinct(const std::string& kind) {
    // Numbers run 3 to 18 and each file name differs, so no two owned fields can be swapped or
    // dropped without the encoded record changing.
    tobjrec r;
    r.name = "chest";
    r.kind = kind;
    r.resobject = "<self>";
    r.sprite = "s.dxg";
    r.invsprite = "i.dxg";
    r.dropsprite = "d.dxg";
    r.walkleft = "wl.dxg";
    r.walkright = "wr.dxg";
    r.walkup = "wu.dxg";
    r.walkdown = "wd.dxg";
    r.standleft = "sl.dxg";
    r.standright = "sr.dxg";
    r.standup = "su.dxg";
    r.standdown = "sd.dxg";
    r.cursor = "hand";
    r.hint = "An old chest";
    r.active = true;
    r.constdepth = false;
    r.perspective = true;
    r.animated = true;
    r.depth = 3;
    r.behinddepth = 4;
    r.frontdepth = 5;
    r.imagespeed = 6;
    r.interval = 7;
    r.alpha = 8;
    r.border = 9;
    r.minsize = 10;
    r.maxsize = 11;
    r.walkspeed = 12;
    r.hintx = 13;
    r.hinty = 14;
    r.hotspotx = 15;
    r.hotspoty = 16;
    r.invhotspotx = 17;
    r.invhotspoty = 18;
    // Fields the form does not own.
    r.curhint = "shown";
    r.scale = 77;
    r.frame = 2;
    r.x = 300;
    // Events and text variables are set too, so a store that rebuilt the record from the form
    // alone would lose them and fail the byte comparison.
    r.events.Edit(0).event = "onclick";
    r.textvars[1] = "kept";
    return r;
}

// Loading into the form and storing straight back must give a byte-identical encoding for three
// kinds, which catches any field, owned or not, that the round trip alters.
TEST(ObjectForm, StoringWhatWasLoadedChangesNothing) {
    for (const char* kind : {"object", "subject", "weapon"}) {
        const tobjrec record = Distinct(kind);
        EXPECT_EQ(EncodeRecord(StoreForm(record, FormOf(record))), EncodeRecord(record)) << kind;
    }
}

// Each case gives active, maskonly and extmask, the single Collision choice the form should show
// for them, and what storing that unedited choice writes back.
TEST(ObjectForm, CollisionChoiceLoadsAndStores) {
    struct Case {
        bool active, maskonly;
        std::string extmask;
        Collision shown;
        bool storedmaskonly;
        std::string storedextmask;
    };
    const Case cases[] = {
        {true, false, "", Collision::Transparent, false, ""},
        {true, true, "", Collision::Mask, true, ""},
        {true, false, "m.dxg", Collision::External, false, "m.dxg"},
        {true, true, "m.dxg", Collision::External, false, "m.dxg"},  // the mask wins
        {false, true, "m.dxg", Collision::Inactive, false, ""},
    };
    for (const Case& c : cases) {
        tobjrec record = Distinct("object");
        record.active = c.active;
        record.maskonly = c.maskonly;
        record.extmask = c.extmask;
        ObjectForm form = FormOf(record);
        EXPECT_EQ(form.collision, c.shown) << c.active << c.maskonly << c.extmask;
        // Storing keeps active as loaded but rewrites maskonly and extmask from the choice, so
        // External clears maskonly when both were set and Inactive clears both.
        tobjrec stored = StoreForm(record, form);
        EXPECT_EQ(stored.active, c.active);
        EXPECT_EQ(stored.maskonly, c.storedmaskonly);
        EXPECT_EQ(stored.extmask, c.storedextmask);
    }
}

// The expected record is the loaded one with only the case's changes applied, so every field a
// case does not name must come back unchanged.
TEST(ObjectForm, StoringRules) {
    struct Case {
        const char* what;
        std::string kind;
        std::function<void(tobjrec&)> before;
        std::function<void(ObjectForm&)> edit;
        std::function<void(tobjrec&)> expect;  // applied to the record as it was
    };
    // Alpha 300 becomes 255 and depth 40000 becomes 32767; the hint case gives 256 bytes whose
    // last two form one character, and only the 254 plain bytes are kept, so that character goes
    // whole.
    const Case cases[] = {
        {"not animated: the interval is shown and stored as 0", "object",
         [](tobjrec& r) { r.animated = false; }, [](ObjectForm&) {},
         [](tobjrec& r) { r.interval = 0; }},
        {"no cursor chosen keeps the record's",
         "object",
         {},
         [](ObjectForm& f) { f.cursor.clear(); },
         [](tobjrec&) {}},
        {"a chosen cursor is stored",
         "object",
         {},
         [](ObjectForm& f) { f.cursor = "eye"; },
         [](tobjrec& r) { r.cursor = "eye"; }},
        {"a character starts with its walk-left sprite",
         "character",
         {},
         [](ObjectForm& f) { f.walkleft = "new.dxg"; },
         [](tobjrec& r) { r.walkleft = r.sprite = "new.dxg"; }},
        {"an empty walk-down chooser empties only that sprite", "character",
         [](tobjrec& r) { r.sprite = r.walkleft; }, [](ObjectForm& f) { f.walkdown.clear(); },
         [](tobjrec& r) { r.walkdown.clear(); }},
        {"constant depth",
         "object",
         {},
         [](ObjectForm& f) { f.constdepth = true; },
         [](tobjrec& r) { r.constdepth = true; }},
        {"alpha is held to 0..255",
         "object",
         {},
         [](ObjectForm& f) { f.alpha = 300; },
         [](tobjrec& r) { r.alpha = 255; }},
        {"numbers are held to their field",
         "object",
         {},
         [](ObjectForm& f) { f.depth = 40000; },
         [](tobjrec& r) { r.depth = 32767; }},
        {"a long hint is cut without splitting a character",
         "object",
         {},
         [](ObjectForm& f) { f.hint = std::string(254, 'a') + "\xC3\xA9"; },
         [](tobjrec& r) { r.hint = std::string(254, 'a'); }},
    };
    for (const Case& c : cases) {
        tobjrec record = Distinct(c.kind);
        if (c.before) c.before(record);
        ObjectForm form = FormOf(record);
        c.edit(form);
        tobjrec expected = record;
        c.expect(expected);
        EXPECT_EQ(EncodeRecord(StoreForm(record, form)), EncodeRecord(expected)) << c.what;
    }
}

TEST(ObjectResources, ResourceListAndNewSpriteNames) {
    const std::vector<std::string> entries = {
        "objects\\chest\\sprite0.dxg", "objects\\chest\\waves.dxw",  "objects\\chest2\\x.dxg",
        "objects\\chest\\notes.txt",   "objects\\chest\\sub\\y.dxg", "objects\\chest\\sprite2.dxg"};
    WaveSet waves{{{"creak.wav", {}}}};
    const std::vector<Resource> list = ResourceList(entries, ObjectFolder("chest"), waves);
    const std::vector<Resource> expected = {
        {"sprite0.dxg", false}, {"notes.txt", false}, {"sprite2.dxg", false}, {"creak.wav", true}};
    EXPECT_EQ(list, expected);
    // Non-sprite files and sounds drop out, leaving the two .dxg names.
    EXPECT_EQ(SpriteNames(list), (std::vector<std::string>{"sprite0.dxg", "sprite2.dxg"}));

    struct Case {
        std::vector<Resource> resources;
        std::string name;
    };
    // The lowest free spriteN.dxg is chosen: sprite1 fills the gap between 0 and 2, a lone sprite1
    // leaves 0 free, and a sound's name still takes its number.
    const Case cases[] = {
        {{}, "sprite0.dxg"},
        {list, "sprite1.dxg"},
        {{{"sprite1.dxg", false}}, "sprite0.dxg"},
        {{{"sprite0.dxg", true}, {"sprite1.dxg", false}}, "sprite2.dxg"},  // a sound counts
    };
    for (const Case& c : cases) EXPECT_EQ(NewSpriteName(c.resources), c.name);
}

// Keeping the same name is allowed; a name held by another entry, sprite or sound, is refused, as
// are an empty name, 31 characters and a backslash.
TEST(ObjectResources, RenameRefusals) {
    const std::vector<Resource> list = {{"a.dxg", false}, {"b.dxg", false}, {"c.wav", true}};
    struct Case {
        std::string from, to;
        bool refused;
    };
    const Case cases[] = {
        {"a.dxg", "d.dxg", false},
        {"a.dxg", "a.dxg", false},
        {"a.dxg", "b.dxg", true},
        {"a.dxg", "c.wav", true},
        {"c.wav", "a.dxg", true},
        {"a.dxg", "", true},
        {"a.dxg", std::string(31, 'x'), true},
        {"a.dxg", "x\\a.dxg", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResourceRenameProblem(list, c.from, c.to).has_value(), c.refused)
            << c.from << " -> " << c.to;
}

class ObjectNames : public testing::GameFolderTest {};

// Slot 3 is being renamed, so its own name chest passes while door, held by slot 5, is refused
// with the reason text given; 30 characters is the longest accepted.
TEST_F(ObjectNames, RenameRefusals) {
    Project project = SavedNewGame();
    project.objects.Edit(3).name = "chest";
    project.objects.Edit(5).name = "door";
    struct Case {
        std::string name;
        std::string reason;  // empty: allowed
    };
    const Case cases[] = {
        {"box", ""},
        {"chest", ""},
        {std::string(30, 'x'), ""},
        {"", "The name is empty"},
        {std::string(31, 'x'), "The name is longer than 30 characters"},
        {"door", "Another object is already named door"},
        {"a\\b", "The name may not contain a folder separator"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectNameProblem(project, 3, c.name).value_or(""), c.reason) << c.name;
}

// <self> selects the object's own folder and any other name that object's folder; an empty
// resobject leaves an empty folder name between the separators.
TEST(ObjectResources, SpriteFolderFollowsTheResourceObject) {
    EXPECT_EQ(SpriteFolder("chest", "<self>"), "objects\\chest\\");
    EXPECT_EQ(SpriteFolder("chest", ""), "objects\\\\");  // as the player reads it
    EXPECT_EQ(SpriteFolder("chest", "box"), "objects\\box\\");
}

// A RIFF header with the WAVE form type passes; another form type, or four bytes that stop after
// RIFF, fail. The sv literals keep their embedded zero bytes.
TEST(ObjectResources, WaveFiles) {
    using namespace std::literals;
    auto bytes = [](std::string_view text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    EXPECT_TRUE(IsWaveFile(bytes("RIFF\x10\0\0\0WAVEfmt "sv)));
    EXPECT_FALSE(IsWaveFile(bytes("RIFF\x10\0\0\0AVI LIST"sv)));
    EXPECT_FALSE(IsWaveFile(bytes("RIFF"sv)));
}

// The area is 161 by 153, as the exact-fit case shows. An oversized image wider than tall is
// scaled by width, else by height, then centred, each leftover truncated and halved: 100 by 50
// leaves 61 and 103, so left 30, top 51.
TEST(ObjectPreviewGeometry, PlacementScaleAndMarkers) {
    struct Case {
        int width, height;
        double scale;
        int left, top;
    };
    const Case cases[] = {
        {100, 50, 1.0, 30, 51},          // fits: centred, odd remainders drop the half
        {161, 153, 1.0, 0, 0},           // exactly the area
        {322, 100, 0.5, 0, 51},          // too wide: scaled by width
        {100, 306, 0.5, 55, 0},          // too tall: scaled by height
        {200, 200, 153.0 / 200, 4, 0},   // square: scaled by height; 161 - 153 = 8
        {170, 165, 161.0 / 170, 0, -1},  // wider: by width, and then taller than the area
        {1000, 30, 0.161, 0, 74},        // 153 - 4.83 = 148.17, to 148, halved
    };
    // For 170 by 165 the width scale makes the height about 156.3; 153 minus that truncates to -3,
    // halved toward zero to -1, so the picture starts above the area.
    for (const Case& c : cases) {
        PreviewPlacement place = PlacePreview(c.width, c.height);
        EXPECT_DOUBLE_EQ(place.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(place.left, c.left) << c.width << "x" << c.height;
        EXPECT_EQ(place.top, c.top) << c.width << "x" << c.height;
    }

    PreviewPlacement place = PlacePreview(322, 100);  // left 0, top 51, scale 0.5
    MarkerPoint hotspot = HotspotMarker(place, 100, 40);
    EXPECT_EQ(hotspot.x, 50);
    EXPECT_EQ(hotspot.y, 71);
    EXPECT_EQ(BorderLine(place, 60), 81);
    struct Pointer {
        int x, y;
        bool border, grabs;
    };
    const Pointer pointers[] = {
        {50, 71, false, true},  {60, 81, false, true}, {61, 71, false, false},
        {50, 82, false, false}, {20, 91, true, true},  {20, 91, false, false},
        {21, 81, true, false},  {0, 70, true, false},
    };
    for (const Pointer& p : pointers)
        EXPECT_EQ(OverMarker(p.x, p.y, hotspot, p.border ? std::optional<int>(81) : std::nullopt),
                  p.grabs)
            << p.x << "," << p.y << " border " << p.border;
}

// Set pattern sizes give the picture's size; with patternwidth 0 and no PNG, the width comes back
// 0 while the height stays 9.
TEST(ObjectPreviewGeometry, PictureSizeIsThePatternWhenSet) {
    PictureItem item;
    item.patternwidth = 12;
    item.patternheight = 9;
    PictureSize size = SizeOfPicture(item);
    EXPECT_EQ(size.width, 12);
    EXPECT_EQ(size.height, 9);
    item.patternwidth = 0;  // no PNG to read: no size
    size = SizeOfPicture(item);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 9);
}

}  // namespace
}  // namespace ondrel::editor
