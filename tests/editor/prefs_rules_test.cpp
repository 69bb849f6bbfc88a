/*
 * Unit tests for the rules behind the preferences dialog, with no widgets involved.
 * `LoadPrefsPage` turns a record and the names the choosers offer into a `PrefsPage`.
 * `StorePrefsPage` turns the page back into a record starting from the original one, and throws
 * `PageRefused` when an input does not fit. `ChoicesOf`, `SoundAt` and `FitProportionally` supply
 * the chooser names, grow the sound set and size the previews.
 */
#include "preferences/prefs_rules.h"

#include <gtest/gtest.h>

#include "project/items.h"
#include "project/new_game.h"

namespace ondrel::editor {
namespace {

using Messages = std::array<std::string, 10>;

TEST(PrefsRules, NewGameOpensAsAuthorsExpectAndStoresTheVolumeInSteps) {
    // Storing writes the volume back as slider position times 100, so opening and OK alone can
    // change it.
    const tprefsrec prefs = NewGamePrefs();
    const PrefsPage page = LoadPrefsPage(prefs, {});
    EXPECT_EQ(page.caption, "New game");
    EXPECT_EQ(page.resolution, 0);
    EXPECT_TRUE(page.startnewgame);
    EXPECT_EQ(page.messages, "I can not use this");
    EXPECT_EQ(page.musicvolume, 7);
    EXPECT_EQ(page.extravolume, 10);
    EXPECT_FALSE(page.dlgimage);

    tprefsrec expected = prefs;
    expected.musicvolume = 700;
    EXPECT_EQ(StorePrefsPage(page, prefs), expected);
}

// Every field the dialog owns, hidden ones too, comes back as it went in; the fields it does
// not own stay as the record holds them.
TEST(PrefsRules, EveryFieldSurvivesOpeningAndOk) {
    tprefsrec prefs = NewGamePrefs();
    prefs.caption = "Castle";
    prefs.mainchar = "hero";
    prefs.defcursor = "arrow";
    prefs.handcursor = "hand";
    prefs.menuroom = "menu";
    prefs.fightmusic = "battle";
    prefs.dlgimage = "true";
    prefs.wrongmsgs = Messages{"No", "Never", "Why?"};
    prefs.width = 1024;
    prefs.height = 768;
    // Language count, default language and the reserved bytes are not on the page. They must come
    // from the record passed to `StorePrefsPage`.
    prefs.langcount = 3;
    prefs.deflang = 2;
    prefs.musicvolume = 300;
    prefs.extravolume = 0;
    prefs.fullscreen = prefs.speak = prefs.quickmove = true;
    prefs.music = prefs.showhints = false;
    prefs.reserved560 = {1, 2, 3, 4};
    // Every stored name is offered, so each survives the round trip.
    const PrefsChoices choices{{"hero"}, {"hall", "menu"}, {"arrow", "hand"}, {"battle"}};
    EXPECT_EQ(StorePrefsPage(LoadPrefsPage(prefs, choices), prefs), prefs);
}

TEST(PrefsRules, MessageBoxLinesFillTheEntriesInOrder) {
    tprefsrec gaps = NewGamePrefs();
    gaps.wrongmsgs = Messages{"", "Hmm", "", "No"};
    // Loading skips empty entries, so the gaps close up in the box.
    EXPECT_EQ(LoadPrefsPage(gaps, {}).messages, "Hmm\nNo");  // the box shows no empty entry

    const std::string eleven = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11";
    const struct {
        std::string text;
        bool stored;
        Messages entries;
    } cases[] = {
        {"Hmm\nNo\nNot that", true, {"Hmm", "No", "Not that"}},
        {"", true, {}},
        {"Hmm\n", true, {"Hmm"}},  // the final line break starts no line
        {"Hmm\n\nNo", true, {"Hmm", "", "No"}},
        {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10",
         true,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {eleven, false, {}},
        {std::string(30, 'x'), true, {std::string(30, 'x')}},
        {"ok\n" + std::string(31, 'x'), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        tprefsrec prefs = NewGamePrefs();
        // All ten entries are filled first, so each case shows that entries beyond the typed lines
        // are cleared.
        prefs.wrongmsgs = Messages{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
        PrefsPage page = LoadPrefsPage(prefs, {});
        page.messages = c.text;
        if (c.stored) {
            EXPECT_EQ(StorePrefsPage(page, prefs).wrongmsgs, c.entries);
        } else {
            EXPECT_THROW(StorePrefsPage(page, prefs), PageRefused);
        }
    }
}

// The box counts characters, the record bytes: a caption that does not fit is refused, not cut.
TEST(PrefsRules, CaptionMustFitTheRecord) {
    std::string fits, longer;
    // Each é is two bytes in UTF-8, so 15 make 30 bytes and fit, while 16 make 32 and are refused.
    for (int i = 0; i < 15; ++i) fits += "\u00e9";  // 30 bytes
    longer = fits + "\u00e9";
    PrefsPage page = LoadPrefsPage(NewGamePrefs(), {});
    page.caption = fits;
    EXPECT_EQ(StorePrefsPage(page, NewGamePrefs()).caption, fits);
    page.caption = longer;
    try {
        StorePrefsPage(page, NewGamePrefs());
        ADD_FAILURE() << "stored";
    } catch (const PageRefused& refused) {
        // The refusal names page 0, which holds the caption. The messages in the dialog test land
        // on page 1.
        EXPECT_EQ(refused.page, 0);
    }
}

TEST(PrefsRules, ChoosersOfferNamesInSlotOrderAndStoreWhatIsSelected) {
    // Slots are filled out of order to show that the choosers follow slot order, not the order of
    // the edits.
    Project game;
    game.objects.Edit(4) = NewObjectRecord("zed", "character", game.prefs);
    game.objects.Edit(2) = NewObjectRecord("amy", "character", game.prefs);
    game.objects.Edit(3) = NewObjectRecord("rock", "object", game.prefs);
    game.rooms.Edit(1).name = "menu";
    game.rooms.Edit(0).name = "hall";
    game.cursors.Edit(5).name = "hand";
    game.cursors.Edit(0).name = "arrow";
    const PrefsChoices choices = ChoicesOf(game);
    EXPECT_EQ(choices.characters, (std::vector<std::string>{"amy", "zed"}));
    EXPECT_EQ(choices.rooms, (std::vector<std::string>{"hall", "menu"}));
    EXPECT_EQ(choices.cursors, (std::vector<std::string>{"arrow", "hand"}));
    EXPECT_TRUE(choices.musics.empty());

    tprefsrec prefs = NewGamePrefs();
    prefs.mainchar = "rock";  // no longer a character: not offered, stored empty
    prefs.defcursor = "arrow";
    PrefsPage page = LoadPrefsPage(prefs, choices);
    EXPECT_EQ(page.mainchar, "");
    EXPECT_EQ(page.defcursor, "arrow");
    EXPECT_EQ(StorePrefsPage(page, prefs).mainchar, "");

    page.startnewgame = false;  // "Go to Menu or Cinematic" with no room chosen
    EXPECT_EQ(StorePrefsPage(page, prefs).menuroom, "");
    page.menuroom = "menu";
    EXPECT_EQ(StorePrefsPage(page, prefs).menuroom, "menu");
    page.startnewgame = true;
    EXPECT_EQ(StorePrefsPage(page, prefs).menuroom, "<none>");
}

TEST(PrefsRules, ResolutionIsChosenByWidthAndStoresBothSides) {
    // The item is found by width alone and stores that item's width and height. An unknown width
    // selects no item and keeps the size as stored.
    const struct {
        int width, height, item, storedwidth, storedheight;
    } cases[] = {
        {640, 480, 0, 640, 480},
        {800, 999, 1, 800, 600},  // chosen by the width alone
        {1024, 768, 2, 1024, 768},
        {700, 500, -1, 700, 500},  // no item: the size stays
    };
    for (const auto& c : cases) {
        tprefsrec prefs = NewGamePrefs();
        prefs.width = c.width;
        prefs.height = c.height;
        const PrefsPage page = LoadPrefsPage(prefs, {});
        EXPECT_EQ(page.resolution, c.item) << c.width;
        const tprefsrec stored = StorePrefsPage(page, prefs);
        EXPECT_EQ(stored.width, c.storedwidth) << c.width;
        EXPECT_EQ(stored.height, c.storedheight) << c.width;
    }
}

TEST(PrefsRules, VolumesShowAsSliderPositions) {
    for (auto [stored, position] :
         {std::pair{750, 7}, {1000, 10}, {99, 0}, {5000, 10}, {-100, 0}}) {
        tprefsrec prefs = NewGamePrefs();
        prefs.musicvolume = stored;
        EXPECT_EQ(LoadPrefsPage(prefs, {}).musicvolume, position) << stored;
    }
}

TEST(PrefsRules, SoundAtFillsUpAShortSet) {
    WaveSet sounds;
    sounds.items.push_back({"click", {1, 2}});
    // Asking for index 2 of a one-item set adds default items up to that index.
    SoundAt(sounds, 2).name = "bell";
    ASSERT_EQ(sounds.items.size(), 3u);
    EXPECT_EQ(sounds.items[0], (WaveItem{"click", {1, 2}}));
    EXPECT_EQ(sounds.items[1], WaveItem{});
    EXPECT_EQ(sounds.items[2].name, "bell");
}

// Pictures smaller than the box grow and larger ones shrink, their proportions kept.
TEST(PrefsRules, PreviewPicturesFillTheBoxAlongOneSide) {
    struct Case {
        int width, height, boxwidth, boxheight;
        FittedSize fitted;
    };
    // The scale comes from the tighter side and the other side is truncated. For 40x20 in 238x178
    // the width limits: 238/40 = 5.95, and 20 × 5.95 = 119. For 10x40 the height limits: 178/40 =
    // 4.45, giving 44. For 600x100, 100 × 238/600 ≈ 39.7, giving 39.
    for (const Case& c : {
             Case{40, 20, 238, 178, {238, 119}},   // small and wide: grows to the width
             Case{10, 40, 238, 178, {44, 178}},    // small and tall: grows to the height
             Case{600, 100, 238, 178, {238, 39}},  // large: shrinks
             Case{238, 178, 238, 178, {238, 178}},
             Case{1000, 1, 238, 178, {238, 1}},                       // never below one pixel
             Case{0, 10, 238, 178, {0, 0}},                           // no picture
             Case{400000, 300000, 600000, 450000, {600000, 450000}},  // no overflow
         })
        EXPECT_EQ(FitProportionally(c.width, c.height, c.boxwidth, c.boxheight), c.fitted)
            << c.width << "x" << c.height;
}

}  // namespace
}  // namespace ondrel::editor
