/*
 * Tests the editor's rules for script events and the pages that edit their actions. Events sit in
 * a fixed array of slots, and an EventMap lists the slot shown in each row, with -1 after the last
 * row; adding and deleting keep the two in step. An event's actions sit in numbered positions, but
 * rows count only positions whose word is a known command, so moves and deletes are checked
 * position by position. Each command word has a page whose controls LoadPage fills from a
 * tactionrec and StorePage writes back over a given record, using the map to turn rows into slots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "ondrel/vocabulary.h"
#include "project/script_events.h"
#include "project/script_pages.h"

namespace ondrel::editor {
namespace {

// Dereferences the lookup without a check, so only command words that the catalogue holds may be
// passed.
tactionrec Defaults(const std::string& command) {
    return FindCommand(command)->defaults;
}

// Builds an onclick event with word i at position i; positions past the list stay as NewEvent left
// them.
teventrec EventWith(std::vector<std::string> commands) {
    teventrec event = NewEvent("onclick");
    for (std::size_t i = 0; i < commands.size(); ++i) {
        event.actions.Edit(i).command = commands[i];
        event.actions.Edit(i).num4 = static_cast<int16_t>(i);  // tells equal commands apart
    }
    return event;
}

// The command words of the positions, "" for an empty one, up to the last non-empty.
std::vector<std::string> Commands(const teventrec& event) {
    std::vector<std::string> words;
    // Reads every position but ignores the num4 tags, so tests check those separately.
    for (const auto& action : event.actions) words.push_back(action.command);
    while (!words.empty() && words.back().empty()) words.pop_back();
    return words;
}

// AddEvent returns the row it appended and fills slots from the top: the first event lands in slot
// 9 at row 0, the second in slot 8 at row 1.
TEST(ScriptEvents, NewEventsTakeTheHighestFreeSlotAndReopenInSlotOrder) {
    ScriptEvents events{};
    EventMap map = BuildEventMap(events);
    EXPECT_EQ(AddEvent(events, map, NewEvent("onclick")), 0);
    EXPECT_EQ(AddEvent(events, map, NewEvent("ontimer", "", "", 0, 1000)), 1);
    EXPECT_EQ(events[9].event, "onclick");
    EXPECT_EQ(events[8].event, "ontimer");
    EXPECT_EQ(events[8].num2, 1000);
    // The kept map lists rows in the order the events were added, 9 then 8, with -1 after the last
    // row.
    EXPECT_EQ((std::array{map[0], map[1], map[2]}), (std::array{9, 8, -1}));
    // A map rebuilt from the slots lists them in ascending slot order instead, so it shows 8
    // before 9.
    EXPECT_EQ((std::array{BuildEventMap(events)[0], BuildEventMap(events)[1]}), (std::array{8, 9}));

    // A gap below the highest used slot is not taken while a higher slot is free.
    ScriptEvents gappy{};
    gappy.Edit(9).event = "onclick";
    gappy.Edit(3).event = "custom1";
    // With slots 9 and 3 taken the answer is 8, not one of the free slots below 3.
    EXPECT_EQ(HighestFreeSlot(gappy), 8);

    // The actions that a slot held before are emptied with the new event.
    ScriptEvents reused{};
    reused.Edit(9).actions.Edit(0).command = "sleep";
    EventMap reusedmap = BuildEventMap(reused);
    AddEvent(reused, reusedmap, NewEvent("onclick"));
    // Slot 9 held a sleep at position 0; after the add, that position equals a default tactionrec.
    EXPECT_EQ(reused[9].actions[0], tactionrec{});
}

// Ten adds fill every slot, so both the free-slot search and an eleventh add give nullopt.
TEST(ScriptEvents, AnEleventhEventChangesNothing) {
    ScriptEvents events{};
    EventMap map = BuildEventMap(events);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(AddEvent(events, map, NewEvent("custom1")));
    // Copies taken before the failed add prove that neither the slots nor the map were touched.
    const ScriptEvents before = events;
    const EventMap beforemap = map;
    EXPECT_EQ(HighestFreeSlot(events), std::nullopt);
    EXPECT_EQ(AddEvent(events, map, NewEvent("onclick")), std::nullopt);
    EXPECT_EQ(events, before);
    EXPECT_EQ(map, beforemap);
}

TEST(ScriptEvents, DeletingAnEventMovesLaterRowsUp) {
    ScriptEvents events{};
    // Slots 2, 5 and 7 get custom3, custom3 and custom2 (slot % 3 + 1), so row 1 is slot 5.
    for (int slot : {2, 5, 7}) events.Edit(slot).event = "custom" + std::to_string(slot % 3 + 1);
    EventMap map = BuildEventMap(events);
    // Deleting row 1 empties slot 5 and moves slot 7 up from row 2 to row 1, leaving -1 after it;
    // a row past the end changes nothing.
    DeleteEventRow(events, map, 1);
    EXPECT_TRUE(events[5].event.empty());
    EXPECT_EQ((std::array{map[0], map[1], map[2]}), (std::array{2, 7, -1}));
    EXPECT_EQ(RowCount(map), 2);
    DeleteEventRow(events, map, 5);  // no such row
    EXPECT_EQ(RowCount(map), 2);
}

TEST(ScriptEvents, ActionRowsSkipEmptyAndUnknownPositions) {
    teventrec event = EventWith({"sleep", "", "bogus", "fadein"});
    // Position 1 is empty and position 2 holds an unknown word, so only positions 0 and 3 are
    // rows.
    EXPECT_EQ(ActionRows(event), (std::vector<int>{0, 3}));
    // A new action goes after the last filled position, unknown words included.
    EXPECT_EQ(NextActionPosition(event), 4);
    // An empty event starts at position 0, and twenty filled positions leave none free.
    EXPECT_EQ(NextActionPosition(EventWith({})), 0);
    EXPECT_EQ(NextActionPosition(EventWith(std::vector<std::string>(20, "sleep"))), std::nullopt);
    teventrec last = EventWith({});
    last.actions.Edit(19).command = "sleep";
    // Only position 19 is filled here, yet no position is offered: the next one follows the last
    // filled position and never fills an earlier gap.
    EXPECT_EQ(NextActionPosition(last), std::nullopt);
}

TEST(ScriptEvents, MovingAndDeletingActions) {
    // before and after are command words by position; row counts known actions only, and selected
    // is the row MoveActionRow returns.
    struct Case {
        const char* what;
        std::vector<std::string> before;
        int row;
        bool up;
        std::vector<std::string> after;
        int selected;
    };
    // The ends stay put and keep their row selected. Across an unknown word, row 1 is end at
    // position 2 and row 0 is begin at position 0, so the two swap and bogus keeps position 1.
    const Case cases[] = {
        {"first up", {"begin", "sleep", "end"}, 0, true, {"begin", "sleep", "end"}, 0},
        {"last down", {"begin", "sleep", "end"}, 2, false, {"begin", "sleep", "end"}, 2},
        {"middle up", {"begin", "sleep", "end"}, 1, true, {"sleep", "begin", "end"}, 0},
        {"middle down", {"begin", "sleep", "end"}, 1, false, {"begin", "end", "sleep"}, 2},
        {"over an unknown word", {"begin", "bogus", "end"}, 1, true, {"end", "bogus", "begin"}, 0},
    };
    for (const Case& c : cases) {
        teventrec event = EventWith(c.before);
        EXPECT_EQ(MoveActionRow(event, c.row, c.up), c.selected) << c.what;
        EXPECT_EQ(Commands(event), c.after) << c.what;
    }

    teventrec event = EventWith({"begin", "sleep", "fadein", "end"});
    // Filling position 19, the last one, shows how the tail shifts.
    event.actions.Edit(19).command = "exitgame";
    // Row 1 is sleep; removing it moves every later position up by one, so exitgame goes from 19
    // to 18 and Commands lists 19 words.
    DeleteActionRow(event, 1);
    EXPECT_EQ(Commands(event),
              (std::vector<std::string>{"begin", "fadein", "end", "", "", "", "", "", "", "", "",
                                        "", "", "", "", "", "", "", "exitgame"}));
    EXPECT_EQ(event.actions[1].num4, 2);  // the later action itself moved up
    // The freed last position is reset to a default record.
    EXPECT_EQ(event.actions[19], tactionrec{});
}

TEST(ScriptEvents, PagesOfCommandWords) {
    // nullopt has its own page, while an unknown word such as bogus gives page 0, the same page as
    // addobj and waitforchar.
    const std::pair<std::optional<std::string>, int> cases[] = {
        {std::nullopt, kEmptyPage}, {"addobj", 0},   {"showhint", 7},
        {"changebg", 13},           {"newgame", 23}, {"stopchar", 45},
        {"waitforchar", 0},         {"bogus", 0},
    };
    for (const auto& [word, page] : cases)
        EXPECT_EQ(PageOfCommand(word), page) << word.value_or("-");
    // Every command's page is made for that command.
    for (const CommandInfo& info : CommandCatalogue())
        EXPECT_EQ(FormOfPage(info.page).command, info.command);
}

// Low16 keeps the low 16 bits as a signed value: 40000 becomes -25536 and 65541 becomes 5.
TEST(ScriptEvents, StoredNumbersKeepTheirLow16Bits) {
    const std::pair<long long, int16_t> cases[] = {
        {40000, 40000 - 65536}, {-1, -1}, {32767, 32767}, {65536 + 5, 5}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(Low16(typed), stored) << typed;
}

// Only 1 to 32767 is accepted; 0, negatives and 65537 are refused, even though the low bits of
// 65537 are 1.
TEST(ScriptEvents, TimerIntervalsFitTheirSixteenBitField) {
    const std::pair<long long, bool> cases[] = {{1, true},      {1000, true}, {32767, true},
                                                {32768, false}, {40000, false}, {0, false},
                                                {-1, false},    {65537, false}};
    for (const auto& [ms, fits] : cases) EXPECT_EQ(IsTimerInterval(ms), fits) << ms;
}

// A page left as loaded writes back what the palette wrote, for every command but the one whose
// box shows a default that is not stored.
TEST(ScriptPages, AnUntouchedPageStoresTheDefaultsItLoaded) {
    // A map of all -1 gives no slot a row.
    EventMap map{};
    map.fill(-1);
    for (const CommandInfo& info : CommandCatalogue()) {
        const tactionrec& defaults = info.defaults;
        // Loads the page from the catalogue defaults and stores it straight back over them.
        auto stored = StorePage(info.page, LoadPage(info.page, defaults, map), defaults, map);
        // A page without controls stores nothing, so the result is nullopt.
        if (FormOfPage(info.page).controls.empty()) {
            EXPECT_EQ(stored, std::nullopt) << info.command;
            continue;
        }
        ASSERT_TRUE(stored) << info.command;
        tactionrec expected = defaults;
        if (info.command == "showhint") expected.str2 = "true";  // "Wait for message" shows ticked
        EXPECT_EQ(*stored, expected) << info.command;
    }
}

// Describes one store check: edit changes the loaded control values by index, and expect turns a
// copy of the command's defaults into the wanted record.
struct StoreCase {
    const char* what;
    int page;
    std::function<void(std::vector<ControlValue>&)> edit;
    std::function<void(tactionrec&)> expect;  // applied to the defaults
};

// Each case loads its page from the command's defaults; before, when given, replaces the defaults
// only as the record that StorePage writes over, not as the one loaded.
void RunStoreCases(const std::vector<StoreCase>& cases, const EventMap& map,
                   const tactionrec* before = nullptr) {
    for (const StoreCase& c : cases) {
        tactionrec defaults = Defaults(FormOfPage(c.page).command);
        std::vector<ControlValue> values = LoadPage(c.page, defaults, map);
        c.edit(values);
        tactionrec expected = defaults;
        c.expect(expected);
        auto stored = StorePage(c.page, values, before ? *before : defaults, map);
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(*stored, expected) << c.what;
    }
}

TEST(ScriptPages, ObjectPagesStoreTheirControls) {
    EventMap map{};
    map.fill(-1);
    RunStoreCases(
        {
            {"add object as held subject, relative", 0,
             [](auto& v) {
                 // On page 0, control 3 set to 1 stores holdingsubj in str4, the tick writes true
                 // to str3, and controls 4 and 5 go to num1 and num2 as typed, negatives included.
                 v[0].text = "key";
                 v[2].checked = true;
                 v[3].number = 1;
                 v[4].number = 5;
                 v[5].number = -3;
             },
             [](tactionrec& a) {
                 a.str1 = "key";
                 a.str3 = "true";
                 a.str4 = "holdingsubj";
                 a.num1 = 5;
                 a.num2 = -3;
             }},
            {"change sprite from another object's folder", 3,
             [](auto& v) {
                 // Page 3 writes controls 1 to 3 into str2 to str4 in order.
                 v[1].text = "door";
                 v[2].text = "hall";
                 v[3].text = "open.dxg";
             },
             [](tactionrec& a) {
                 a.str2 = "door";
                 a.str3 = "hall";
                 a.str4 = "open.dxg";
             }},
            {"play animation", 9,
             [](auto& v) {
                 // An unticked box stores the word false rather than an empty string, while the
                 // tick of control 6 becomes num3 = 1.
                 v[2].text = "wave.dxg";
                 v[3].checked = false;
                 v[4].number = 50;
                 v[5].number = 3;
                 v[6].checked = true;
             },
             [](tactionrec& a) {
                 a.str3 = "wave.dxg";
                 a.str4 = "false";
                 a.num1 = 50;
                 a.num2 = 3;
                 a.num3 = 1;
             }},
            {"walk to an object, facing right, no waiting", 10,
             [](auto& v) {
                 v[1].text = "hall";
                 // Choice 1 stores object in str3 and facing choice 2 stores <right>; the unticked
                 // wait box gives num3 = 0.
                 v[2].number = 1;
                 v[3].text = "chest";  // only chooses: not stored
                 v[4].number = 200;
                 v[5].number = 150;
                 v[7].checked = false;
                 v[8].number = 2;
             },
             [](tactionrec& a) {
                 a.str2 = "hall";
                 a.str3 = "object";
                 a.str4 = "<right>";
                 a.num1 = 200;
                 a.num2 = 150;
                 a.num3 = 0;
             }},
            {"change depth by border", 41,
             [](auto& v) {
                 // Page 41 maps its four number controls to num1 to num4 in order.
                 v[2].number = 1;
                 v[3].number = 4;
                 v[4].number = 2;
                 v[5].number = 9;
             },
             [](tactionrec& a) {
                 a.num1 = 1;
                 a.num2 = 4;
                 a.num3 = 2;
                 a.num4 = 9;
             }},
            {"character sprite facing up", 44, [](auto& v) { v[2].number = 2; },
             [](tactionrec& a) { a.str3 = "<up>"; }},
            {"a name longer than its field is cut", 1,
             [](auto& v) { v[0].text = std::string(40, 'n'); },
             [](tactionrec& a) { a.str1 = std::string(30, 'n'); }},
        },
        map);
}

TEST(ScriptPages, MessageAndVariablePagesStoreTheirControls) {
    EventMap map{};
    map.fill(-1);
    // The last case stores 40000 through Low16, so num1 holds -25536.
    RunStoreCases(
        {
            {"hint lines joined, no waiting", 7,
             [](auto& v) {
                 // On page 7 the empty middle line is kept, giving two # between Hello and world.
                 v[1].checked = false;
                 v[2].lines = {"Hello", "", "world"};
             },
             [](tactionrec& a) {
                 a.str2 = "false";
                 a.text = "Hello##world";
             }},
            {"a line break after the last line adds no #", 7,
             [](auto& v) { v[2].lines = {"Hello", "World", ""}; },
             [](tactionrec& a) {
                 a.str2 = "true";
                 a.text = "Hello#World";
             }},
            {"a hint longer than 255 is cut", 7,
             [](auto& v) {
                 // 200 + 1 + 100 = 301 bytes, and the cut keeps 255, so 54 b remain after the #.
                 v[2].lines = {std::string(200, 'a'), std::string(100, 'b')};
             },
             [](tactionrec& a) {
                 a.str2 = "true";
                 a.text = std::string(200, 'a') + "#" + std::string(54, 'b');
             }},
            {"dialog options skip empty and single-space lines", 17,
             [](auto& v) {
                 v[1].text = "head.dxg";
                 v[2].text = "Old man";
                 // Empty and single-space lines are dropped and each kept option ends with #; the
                 // ticked box becomes num2 = 1.
                 v[4].lines = {"Yes", "", " ", "No"};
                 v[5].number = 0;
                 v[6].checked = true;
             },
             [](tactionrec& a) {
                 a.str2 = "head.dxg";
                 a.str3 = "Old man";
                 a.text = "Yes#No#";
                 a.num1 = 0;
                 a.num2 = 1;
             }},
            {"set text variable 2 (number 7), relative", 14,
             [](auto& v) {
                 v[2].checked = true;
                 v[3].number = 7;
                 v[4].text = "abc";
             },
             [](tactionrec& a) {
                 a.str3 = "true";
                 a.num1 = 7;
                 a.text = "abc";
             }},
            {"if variable is smaller than", 18,
             [](auto& v) {
                 // Page 18 stores choice 2 in num1, the text of control 3 in text and choice 4 in
                 // num2.
                 v[2].number = 3;
                 v[3].text = "4";
                 v[4].number = 1;
             },
             [](tactionrec& a) {
                 a.num1 = 3;
                 a.text = "4";
                 a.num2 = 1;
             }},
            {"if HP is larger than", 39,
             [](auto& v) {
                 v[0].number = 40;
                 v[1].number = 1;
             },
             [](tactionrec& a) {
                 a.num1 = 40;
                 a.num2 = 1;
             }},
            {"set HP relative", 38, [](auto& v) { v[0].checked = true; },
             [](tactionrec& a) { a.str1 = "true"; }},
            {"freeze the main character only", 36, [](auto& v) { v[0].number = 1; },
             [](tactionrec& a) { a.num1 = 1; }},
            {"sleep longer than 32767 ms", 15, [](auto& v) { v[0].number = 40000; },
             [](tactionrec& a) { a.num1 = 40000 - 65536; }},
        },
        map);
}

TEST(ScriptPages, HintLinesAreJoinedWithoutATrailingSeparator) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Hello", "World"}, "Hello#World"},
        {{"Hello", "World", ""}, "Hello#World"},
        {{"Hello", "", ""}, "Hello"},
        {{"a", "", "b"}, "a##b"},
        {{"", "b"}, "#b"},
        {{""}, ""},
        {{"", ""}, ""},
        {{}, ""},
    };
    // Trailing empty lines are dropped before joining, but leading and middle ones keep their #,
    // so a leading empty line before b gives #b.
    for (const auto& [lines, text] : cases) EXPECT_EQ(JoinHint(lines), text) << text;
}

// "Bottom left", "Whole game" and "Depth" give 0 and anything else 1, no choice included.
TEST(ScriptPages, FirstOrOtherRadioGroupsStoreOneWithoutAChoice) {
    EventMap map{};
    map.fill(-1);
    // Each command's Num1 radio control is loaded from num1 = 5, a value that no button stands
    // for.
    for (const char* command : {"startdialog", "freezgame", "changedepth"}) {
        const int page = PageOfCommand(std::string(command));
        tactionrec odd = Defaults(command);
        odd.num1 = 5;  // no button shows it
        std::vector<ControlValue> values = LoadPage(page, odd, map);
        int radio = -1;
        for (std::size_t i = 0; i < values.size(); ++i)
            if (FormOfPage(page).controls[i].slot == Slot::Num1) radio = static_cast<int>(i);
        ASSERT_GE(radio, 0) << command;
        EXPECT_EQ(values[radio].number, -1) << command;
        // No button is chosen (-1), and storing that writes 1; an unchosen ifvar radio instead
        // keeps its old value.
        EXPECT_EQ(StorePage(page, values, odd, map)->num1, 1) << command;
        values[radio].number = 0;
        // Choosing the first button writes 0.
        EXPECT_EQ(StorePage(page, values, odd, map)->num1, 0) << command;
    }
}

// A file list shows the palette's "<none>" when it offers it; else touching the page would
// store an empty name.
TEST(ScriptPages, FileListsOfferTheNoneThePaletteWrites) {
    EventMap map{};
    map.fill(-1);
    std::set<std::string> withnone;
    for (const CommandInfo& info : CommandCatalogue()) {
        const PageForm& form = FormOfPage(info.page);
        std::vector<ControlValue> values = LoadPage(info.page, info.defaults, map);
        for (std::size_t i = 0; i < form.controls.size(); ++i) {
            const ControlKind kind = form.controls[i].kind;
            const bool filelist = kind == ControlKind::Sprite || kind == ControlKind::Sound ||
                                  kind == ControlKind::AnimationSprite ||
                                  kind == ControlKind::RoomSprite;
            if (!filelist) continue;
            if (values[i].text == "<none>") {
                EXPECT_TRUE(OffersNone(kind)) << info.command;
                withnone.insert(std::string(info.command));
            }
        }
    }
    EXPECT_EQ(withnone, (std::set<std::string>{"changespr", "playsnd", "startdialog"}));
}

TEST(ScriptPages, EventListsStoreTheSlotOfTheChosenRow) {
    EventMap map{};
    map.fill(-1);
    // Row 0 shows slot 9 and row 1 shows slot 4; the later rows are empty.
    map[0] = 9;
    map[1] = 4;
    tactionrec before = Defaults("callevent");
    // The record stored over holds slot 6, which no row shows; choosing row 1 stores slot 4, and
    // choosing nothing keeps 6.
    before.num1 = 6;
    RunStoreCases(
        {
            {"call the second row", 11, [](auto& v) { v[0].number = 1; },
             [](tactionrec& a) { a.num1 = 4; }},
            {"nothing chosen keeps the slot", 11, [](auto& v) { v[0].number = -1; },
             [](tactionrec& a) { a.num1 = 6; }},
        },
        map, &before);

    tactionrec deleting = Defaults("deleteevent");
    deleting.num1 = 4;
    // Page 5 shows slot 4 as row 1 in control 2; slot 3 has no row, so nothing is chosen.
    EXPECT_EQ(LoadPage(5, deleting, map)[2].number, 1);
    deleting.num1 = 3;  // a slot without a row
    EXPECT_EQ(LoadPage(5, deleting, map)[2].number, -1);
}

TEST(ScriptPages, StoringRewritesEverySlot) {
    EventMap map{};
    map.fill(-1);
    // Every field set away from the defaults here comes back as its default after a load and
    // store, so none of these values outlasts a store.
    tactionrec before = Defaults("changexy");
    before.str4 = "stale";
    before.str5 = "chest";
    before.text = "old";
    before.num3 = 7;
    before.num5 = 3;
    auto stored = StorePage(4, LoadPage(4, before, map), before, map);
    ASSERT_TRUE(stored);
    tactionrec expected = Defaults("changexy");
    EXPECT_EQ(*stored, expected);

    // A radio group with no button chosen keeps what the action held.
    tactionrec odd = Defaults("ifvar");
    odd.num2 = 5;
    // ifvar with num2 = 5 loads its control 4 with nothing chosen, and storing that -1 keeps 5.
    std::vector<ControlValue> values = LoadPage(18, odd, map);
    EXPECT_EQ(values[4].number, -1);
    EXPECT_EQ(StorePage(18, values, odd, map)->num2, 5);
}

TEST(ScriptPages, LoadingShowsTheSlots) {
    EventMap map{};
    map.fill(-1);
    // control is the index checked in the loaded values, and shown is the whole ControlValue
    // expected there, so fields left out must be at their defaults.
    struct Case {
        const char* what;
        int page;
        std::function<void(tactionrec&)> set;
        int control;
        ControlValue shown;
    };
    // An empty str2 shows the wait box ticked, only the word true ticks the animation wait, the
    // facing <down> shows as choice 4, and options ending in # give no empty last line.
    const Case cases[] = {
        {"wait ticked for an empty slot",
         7,
         [](tactionrec& a) { a.str2 = ""; },
         1,
         {.checked = true}},
        {"wait not ticked for false", 7, [](tactionrec& a) { a.str2 = "false"; }, 1, {}},
        {"hint split at #", 7, [](tactionrec& a) { a.text = "a#b"; }, 2, {.lines = {"a", "b"}}},
        {"options split at #, none after the last",
         17,
         [](tactionrec& a) { a.text = "Yes#No#"; },
         4,
         {.lines = {"Yes", "No"}}},
        {"held subject",
         0,
         [](tactionrec& a) { a.str4 = "holdingsubj"; },
         3,
         {.text = "holdingsubj", .number = 1}},
        {"wait for animation only when true", 9, [](tactionrec& a) { a.str4 = ""; }, 3, {}},
        {"facing of walk to",
         10,
         [](tactionrec& a) { a.str4 = "<down>"; },
         8,
         {.text = "<down>", .number = 4}},
        {"string variable 9", 14, [](tactionrec& a) { a.num1 = 9; }, 3, {.number = 9}},
        {"don't show option", 17, [](tactionrec& a) { a.num2 = 1; }, 6, {.checked = true}},
    };
    for (const Case& c : cases) {
        // Starts from the defaults of the page's command and changes only what set names.
        tactionrec action = Defaults(FormOfPage(c.page).command);
        c.set(action);
        // With .at, an index past the page's controls throws, and the test fails instead of
        // reading out of range.
        EXPECT_EQ(LoadPage(c.page, action, map).at(c.control), c.shown) << c.what;
    }
}

// A hint longer than its 255 bytes is cut on a character: whole UTF-8 characters of UTF-8
// text, whole bytes of Windows-1252 text.
TEST(ScriptPages, LongHintsAreCutOnCharacters) {
    EventMap map{};
    map.fill(-1);
    const int page = PageOfCommand(std::string("showhint"));
    const PageForm& form = FormOfPage(page);
    // Finds the HintMemo control by its kind rather than by a fixed index.
    int memo = -1;
    for (std::size_t i = 0; i < form.controls.size(); ++i)
        if (form.controls[i].kind == ControlKind::HintMemo) memo = static_cast<int>(i);
    ASSERT_GE(memo, 0);
    const struct {
        std::string line, stored;
    } cases[] = {
        {std::string(254, 'a') + "\xc3\xa4", std::string(254, 'a')},
        {std::string(253, 'a') + "\xe2\x82\xac", std::string(253, 'a')},
        {std::string(254, 'a') + "\xe4\xbb", std::string(254, 'a') + "\xe4"},
    };
    // Each line is 256 bytes. A 2-byte character after 254 bytes, or a 3-byte one after 253, is
    // dropped whole; the third line ends in an incomplete sequence, so it is cut at byte 255,
    // keeping that sequence's first byte.
    for (const auto& c : cases) {
        const tactionrec defaults = Defaults("showhint");
        std::vector<ControlValue> values = LoadPage(page, defaults, map);
        values[memo].lines = {c.line};
        EXPECT_EQ(StorePage(page, values, defaults, map)->text, c.stored);
    }
}

}  // namespace
}  // namespace ondrel::editor
