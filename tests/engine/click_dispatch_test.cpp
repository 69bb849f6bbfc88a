// Clicks, hovering and keys of a headless run turned into queued events: pick-ups, click and
// use-with events, wrong-use messages, door zones, floor walks, enter and leave, held keys.

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "player_run.h"

namespace ondrel::engine {
namespace {

using test::Commands;
using test::GameBuilder;
using test::Queued;

// An action that holds its event for ten seconds, so that what a click queued stays visible.
tactionrec Hold() {
    // Ten seconds of sleep keep the event in the queue through these short runs, so later dumps
    // still list it.
    tactionrec act;
    act.command = "sleep";
    act.num1 = 10000;
    return act;
}

teventrec HoldingEvent(const std::string& word, const std::string& str1 = "", int num1 = 0) {
    teventrec ev;
    ev.event = word;
    ev.str1 = str1;
    // The event's num1 is stored as int16_t; the key tests pass key codes through it.
    ev.num1 = static_cast<int16_t>(num1);
    ev.actions.Edit(0) = Hold();
    return ev;
}

// A hero at (300, 300) in the game room "hall"; a red 20 x 20 "key" subject at (100, 100); a
// blue 20 x 20 "chest" at (200, 100); door zone 0 over (400, 100)..(450, 200); a gray panel over
// the bottom 80 rows.
GameBuilder HallGame() {
    GameBuilder g;
    // The panel covers rows 400 to 479, the 80 rows of its picture.
    g.inv.invy = 400;
    g.AddPictures("inv.dxg", test::OnePicture(640, 80, 0xFF808080u));
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    hero.standright = "right.dxg";
    hero.walkspeed = 10;
    g.AddSprite("hero", "right.dxg", 10, 10, 0xFF00FF00u);
    // Added after the hero, the key and the chest become objects 1 and 2; each gets a 20 x 20 room
    // sprite and a 16 x 16 inventory picture in its own colour.
    for (auto [name, kind, color] :
         {std::tuple{"key", "subject", 0xFFFF0000u}, std::tuple{"chest", "object", 0xFF0000FFu}}) {
        tobjrec& obj = g.AddObject(name, kind);
        obj.sprite = "sprite.dxg";
        obj.invsprite = "inv.dxg";
        g.AddSprite(name, "sprite.dxg", 20, 20, color);
        g.AddSprite(name, "inv.dxg", 16, 16, color);
    }
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 300, 300);
    GameBuilder::Place(hall, "key", 100, 100);
    GameBuilder::Place(hall, "chest", 200, 100);
    hall.walkmask = "mask.dxg";
    // 240 by 320 open cells, half the resolution in each direction, so every room point is
    // walkable.
    g.AddPictures("rooms\\hall\\mask.dxg",
                  test::MaskPictures(std::vector<std::string>(240, std::string(320, '.'))));
    tzonerec& door = hall.zones[0];
    // Rectangle (400, 100)..(450, 200) with walk point (420, 210), naming room "cellar" and entry
    // "stairs"; the door tests read these values back from the walkto and changeroom they queue.
    door = tzonerec{400, 100, 450, 200, true, false, 420, 210, "", "Door", "", "cellar", "stairs"};
    return g;
}

class ClickDispatch : public test::PlayerRun {};

TEST_F(ClickDispatch, PickUpComesToTheSubjectOnlyWhenThePreferencesSaySo) {
    for (bool come : {true, false}) {
        SCOPED_TRACE(come ? "coming to pick up" : "picking up from afar");
        GameBuilder g = HallGame();
        g.prefs.cometopickup = come;
        // The script moves at frame 1, clicks and dumps at frame 2, then runs on to frame 200 so
        // the pickup finishes; Play returns the final dump.
        const auto dump = Play(g, "1 move 110 104\n2 click 110 104\n2 dump click.json\n", 200);
        const auto pickups = Queued(Dump("click.json"), "onpickup");
        ASSERT_EQ(pickups.size(), 1u);
        EXPECT_EQ(pickups[0]["num5"], 1);  // the hero is instance 0
        const std::vector<std::string> expected =
            come ? std::vector<std::string>{"walkto", "begin", "addobj", "deleteobj", "end"}
                 : std::vector<std::string>{"", "", "addobj", "deleteobj"};
        EXPECT_EQ(Commands(pickups[0]), expected);
        const auto& acts = pickups[0]["actions"];
        const auto& add = acts[come ? 2 : 0];
        EXPECT_EQ(add["str1"], "key");
        EXPECT_EQ(add["str4"], "holdingsubj");
        const auto& remove = acts[come ? 3 : 1];
        EXPECT_EQ(remove["str1"], "key");
        EXPECT_EQ(remove["str2"], "<actual>");
        if (come) {
            const auto& walk = acts[0];
            EXPECT_EQ(walk["str1"], "hero");
            EXPECT_EQ(walk["str2"], "hall");
            EXPECT_EQ(walk["str3"], "room");
            EXPECT_EQ(walk["str4"], "<nochange>");
            EXPECT_EQ(walk["num1"], 110);
            EXPECT_EQ(walk["num2"], 104);
            // The walk goes to the click point itself, and num3 = 1 lets the event wait for the
            // hero.
            EXPECT_EQ(walk["num3"], 1);
        }
        // Run through (the walk mask has half the resolution, so the click is on even pixels):
        // the key is on the cursor and gone from the room, the hero came or not.
        EXPECT_EQ(dump["holdingsubj"], "key");
        EXPECT_EQ(dump["cursor"]["record"], 29);
        const auto& objects = dump["rooms"][0]["objects"];
        // An emptied name marks the key's room instance as taken away.
        EXPECT_EQ(objects[1]["name"], "");
        // Object 0 is the hero: it ends at the click (110, 104) only when it came, otherwise it
        // stays at (300, 300).
        EXPECT_EQ(objects[0]["x"], come ? 110 : 300);
        EXPECT_EQ(objects[0]["y"], come ? 104 : 300);
        // By frame 200 every queued event has run out.
        EXPECT_TRUE(dump["eventqueue"].empty());
    }
}

TEST_F(ClickDispatch, ASubjectWithAClickEventGetsBothAndADoubleClickQueuesItOnce) {
    GameBuilder g = HallGame();
    // The key's event slot 3 gets a held onclick, so one click queues both the pickup and the
    // click.
    g.objects[1].events.Edit(3) = HoldingEvent("onclick");
    // Clicks at frames 2 and 4; the second comes while the first onclick still sleeps, and the
    // final dump still lists a single onclick.
    const auto dump =
        Play(g, "1 move 110 105\n2 click 110 105\n2 dump first.json\n4 click 110 105\n", 4);
    const auto first = Dump("first.json");
    EXPECT_EQ(Queued(first, "onpickup").size(), 1u);
    const auto clicks = Queued(first, "onclick");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["num5"], 1);
    EXPECT_EQ(Queued(dump, "onclick").size(), 1u);
}

TEST_F(ClickDispatch, AHeldSubjectUsesWithTheObjectOrSaysItDoesNotFit) {
    // "chest" takes the key; the hero (not holding) never says anything.
    struct Case {
        const char* name;
        bool usewith;        // the chest has an "onusewith" for the key
        int target;          // x of the click: 210 the chest, 110 the key itself
        const char* queued;  // the event the click queues, "" none
    };
    for (const Case& c : {Case{"use with", true, 210, "onusewith"},
                          Case{"wrong subject", false, 210, "wrongsubjmsg"},
                          Case{"its own instance", false, 110, ""}}) {
        SCOPED_TRACE(c.name);
        GameBuilder g = HallGame();
        // Only message 7 has text; the wrong-subject case expects it as the hero's hint.
        g.prefs.wrongmsgs = {"", "", "", "", "", "", "", "Nope", "", ""};
        g.objects[2].events.Edit(5) = HoldingEvent("onusewith", "key");
        // Pointing the chest's onusewith at another subject leaves the key without a matching
        // event.
        if (!c.usewith) g.objects[2].events.Edit(5).str1 = "rope";
        // The key starts on the cursor: its cell is picked at frame 2.
        g.inv.shells[0] = tshellrec{0, 400, 40, 440, true, "key"};
        const std::string x = std::to_string(c.target);
        const auto dump = Play(g,
                               "1 move 20 420\n2 click 20 420\n3 move " + x + " 105\n4 click " + x +
                                   " 105\n4 dump use.json\n",
                               4);
        const auto after = Dump("use.json");
        ASSERT_EQ(after["holdingsubj"], "key");
        std::vector<std::string> words;
        for (const auto& slot : after["eventqueue"]) words.push_back(slot["event"]);
        // Clicking the key's own room position while holding it queues nothing.
        EXPECT_EQ(words,
                  c.queued[0] ? std::vector<std::string>{c.queued} : std::vector<std::string>{});
        if (std::string(c.queued) == "wrongsubjmsg") {
            const auto& say = after["eventqueue"][0]["actions"][0];
            EXPECT_EQ(say["command"], "showhint");
            EXPECT_EQ(say["str1"], "hero");
            EXPECT_EQ(say["str2"], "false");
            EXPECT_EQ(say["text"], "Nope");
        }
        if (std::string(c.queued) == "onusewith") {
            // num5 names the chest, object 2.
            EXPECT_EQ(after["eventqueue"][0]["num5"], 2);
        }
    }
}

// The queue's event words in order, for comparing whole queues.
std::vector<std::string> Words(const nlohmann::json& dump) {
    std::vector<std::string> words;
    for (const auto& slot : dump["eventqueue"]) words.push_back(slot["event"]);
    return words;
}

TEST_F(ClickDispatch, ADoorZoneWalksThereAndChangesRoomWithOrWithoutFading) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fading" : "not fading");
        GameBuilder g = HallGame();
        g.rooms[0].zones[0].fade = fade;
        // Frame 2 dumps right after the click, while the walk still holds the event.
        Play(g, "1 move 420 150\n2 click 420 150\n2 dump door.json\n", 2);
        const auto doors = Queued(Dump("door.json"), "onzone");
        ASSERT_EQ(doors.size(), 1u);
        EXPECT_EQ(doors[0]["num5"], 0);
        const std::vector<std::string> expected =
            fade ? std::vector<std::string>{"walkto",     "begin",  "fadeout",
                                            "changeroom", "fadein", "end"}
                 : std::vector<std::string>{"walkto", "begin", "changeroom", "end"};
        EXPECT_EQ(Commands(doors[0]), expected);
        const auto& walk = doors[0]["actions"][0];
        EXPECT_EQ(walk["num1"], 420);
        // The walk goes to the zone's walk point (420, 210), not to the click at (420, 150), and
        // waits for the hero.
        EXPECT_EQ(walk["num2"], 210);
        EXPECT_EQ(walk["num3"], 1);
        // fadeout pushes changeroom one slot further down.
        const auto& change = doors[0]["actions"][fade ? 3 : 2];
        EXPECT_EQ(change["str1"], "cellar");
        EXPECT_EQ(change["str2"], "stairs");
    }
}

TEST_F(ClickDispatch, ZonesAndTheFloor) {
    struct Case {
        const char* name;
        std::string input;  // the click to look at is the one of frame 4
        std::vector<std::string> queued;
        int walkx = 0;  // where a floor walk goes
    };
    const std::vector<Case> cases = {
        // The queued door is not queued again; the click goes on to the floor.
        {"door clicked twice",
         "1 move 420 150\n2 click 420 150\n4 click 420 150\n",
         {"onzone", "onfloor"},
         420},
        {"floor", "3 move 300 200\n4 click 300 200\n", {"onfloor"}, 300},
        {"top row", "3 move 300 0\n4 click 300 0\n", {}},
        {"rightmost column", "3 move 639 200\n4 click 639 200\n", {}},
        // With the key on the cursor doors stay shut, but the floor still walks.
        {"holding a subject",
         "1 move 20 420\n2 click 20 420\n3 move 420 150\n4 click 420 150\n",
         {"onfloor"},
         420},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBuilder g = HallGame();
        // The key shell is set in every case; only the last case clicks it.
        g.inv.shells[0] = tshellrec{0, 400, 40, 440, true, "key"};
        Play(g, c.input + "4 dump after.json\n", 4);
        const auto after = Dump("after.json");
        EXPECT_EQ(Words(after), c.queued);
        for (const auto& floor : Queued(after, "onfloor")) {
            EXPECT_EQ(Commands(floor), std::vector<std::string>{"walkto"});
            const auto& walk = floor["actions"][0];
            EXPECT_EQ(walk["str1"], "hero");
            // A floor walk goes to the click's x and, with num3 = 0, does not wait for the hero.
            EXPECT_EQ(walk["num1"], c.walkx);
            EXPECT_EQ(walk["num3"], 0);
        }
    }
}

TEST_F(ClickDispatch, ThePanelLetsClicksThroughWhereItsPictureIsTransparent) {
    struct Case {
        const char* name;
        bool transparent;
        std::string at;
        std::vector<std::string> queued;
    };
    const std::vector<Case> cases = {
        {"on its black part", true, "50 420", {"onfloor"}},
        {"on its gray part", true, "150 420", {}},
        {"black but not transparent", false, "50 420", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBuilder g = HallGame();
        // The panel's 100 leftmost columns are black, its transparent colour.
        Image panel = test::SolidImage(640, 80, 0xFF808080u);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) panel.pixels[y * 640 + x] = 0xFF000000u;
        PictureSet set = test::OnePicture(640, 80, 0xFF808080u);
        // The edited image replaces the first picture's PNG; the transparent flag decides whether
        // its black part lets clicks through.
        set.items[0].png = EncodePng(panel);
        set.items[0].transparent = c.transparent;
        g.AddPictures("inv.dxg", set);
        Play(g, "3 move " + c.at + "\n4 click " + c.at + "\n4 dump after.json\n", 4);
        // A click let through lands on open floor under the panel and queues a walk; a blocked one
        // queues nothing.
        EXPECT_EQ(Words(Dump("after.json")), c.queued);
    }
}

TEST_F(ClickDispatch, FrozenGamesAndWaitingHintsTakeOnlySomeClicks) {
    enum Before { kNothing, kWholeGameFrozen, kMainCharFrozen, kHintWaiting };
    struct Case {
        const char* name;
        Before before;
        std::string at;  // "X Y" of the click
        std::vector<std::string> queued;
        std::string holding;
    };
    const std::vector<Case> cases = {
        {"whole game frozen: an object", kWholeGameFrozen, "210 105", {}, ""},
        {"whole game frozen: the door", kWholeGameFrozen, "420 150", {}, ""},
        {"whole game frozen: the floor", kWholeGameFrozen, "300 200", {}, ""},
        {"whole game frozen: the inventory", kWholeGameFrozen, "20 420", {}, "key"},
        {"main character frozen: an object", kMainCharFrozen, "210 105", {"onclick"}, ""},
        {"main character frozen: the door", kMainCharFrozen, "420 150", {}, ""},
        {"main character frozen: the floor", kMainCharFrozen, "300 200", {}, ""},
        {"main character frozen: the inventory", kMainCharFrozen, "20 420", {}, "key"},
        {"nothing frozen: an object", kNothing, "210 105", {"onclick"}, ""},
        // The click only ends the hint: the object's own click event is not raised.
        {"a hint waiting: an object", kHintWaiting, "210 105", {"onroomenter"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBuilder g = HallGame();
        g.inv.shells[0] = tshellrec{0, 400, 40, 440, true, "key"};
        tobjrec& chest = g.objects[2];
        chest.events.Edit(0) = HoldingEvent("onclick");
        teventrec& enter = chest.events.Edit(1);
        enter.event = "onroomenter";
        if (c.before == kWholeGameFrozen || c.before == kMainCharFrozen) {
            // freezgame with num1 = 1 freezes only the main character, with 0 the whole game.
            enter.actions.Edit(0).command = "freezgame";
            enter.actions.Edit(0).num1 = c.before == kMainCharFrozen ? 1 : 0;
        } else if (c.before == kHintWaiting) {
            enter.actions.Edit(0).command = "showhint";
            enter.actions.Edit(0).str1 = "<self>";
            enter.actions.Edit(0).str2 = "true";
            enter.actions.Edit(0).text = "Wait for me";
        }
        // The enter event runs on entering the room, before the move at frame 2 and the click at
        // frame 3.
        Play(g, "2 move " + c.at + "\n3 click " + c.at + "\n3 dump after.json\n", 3);
        const auto after = Dump("after.json");
        EXPECT_EQ(Words(after), c.queued);
        // In both frozen modes a click on shell 0 still takes the key.
        EXPECT_EQ(after["holdingsubj"], c.holding);
        if (c.before == kHintWaiting) {
            // The click ends the hint, leaving the enter event with no actions.
            EXPECT_TRUE(after["eventqueue"][0]["actions"].empty());
        }
    }
}

TEST_F(ClickDispatch, HoverRaisesEnterAndLeaveTheLeaveNamingItsRoom) {
    GameBuilder g = HallGame();
    g.objects[2].events.Edit(0) = HoldingEvent("onmouseenter");
    g.objects[2].events.Edit(1) = HoldingEvent("onmouseleave");
    // The cursor hovers the chest at frame 2, then moves to open floor at frame 4.
    const auto dump = Play(g, "2 move 210 105\n2 dump on.json\n4 move 300 200\n", 4);
    const auto on = Dump("on.json");
    // hovered holds the object index, 2 for the chest, and -1 once nothing is under the cursor.
    EXPECT_EQ(on["hovered"], 2);
    EXPECT_EQ(Words(on), std::vector<std::string>{"onmouseenter"});
    EXPECT_EQ(dump["hovered"], -1);
    ASSERT_EQ(Words(dump), (std::vector<std::string>{"onmouseenter", "onmouseleave"}));
    // Only the leave event names the room in str5.
    EXPECT_EQ(dump["eventqueue"][0]["str5"], "");
    EXPECT_EQ(dump["eventqueue"][1]["str5"], "hall");
}

TEST_F(ClickDispatch, AHeldKeyRaisesEveryOnkeyEventForItOnEveryStep) {
    GameBuilder g = HallGame();
    g.objects[1].events.Edit(0) = HoldingEvent("onkey", "", kKeySpace);
    g.objects[2].events.Edit(4) = HoldingEvent("onkey", "", kKeySpace);
    // The hero listens for Enter, which is never pressed.
    g.objects[0].events.Edit(0) = HoldingEvent("onkey", "", kKeyEnter);
    // Space is down in frames 2 to 4; each step reads the keys of the frame before.
    const auto dump = Play(g, "2 key space\n3 key space\n4 key space\n", 6);
    // Three steps see Space, and each queues both the key's and the chest's onkey although the
    // earlier ones still sleep: six in all.
    EXPECT_EQ(Words(dump), std::vector<std::string>(6, "onkey"));
}

TEST_F(ClickDispatch, KeysAreNotHeardWhileADialogIsOpenOrTheGameIsFrozen) {
    auto action = [](const char* command, int num1 = 0) {
        tactionrec act;
        act.command = command;
        act.num1 = num1;
        // str3 and text give the caption and the "#"-ended options when the action is startdialog.
        act.str3 = "Caption";
        act.text = "Yes#No#";
        return act;
    };
    struct Case {
        const char* name;
        tactionrec first;  // the first action on entering the room
        std::vector<std::string> queued;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", Hold(), {"onroomenter", "onkey", "onkey", "onkey"}},
        {"a dialog open", action("startdialog"), {"onroomenter"}},
        {"whole game frozen", action("freezgame", 0), {"onroomenter"}},
        {"main character frozen", action("freezgame", 1), {"onroomenter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameBuilder g = HallGame();
        g.objects[1].events.Edit(0) = HoldingEvent("onkey", "", kKeySpace);
        teventrec& enter = g.objects[2].events.Edit(0);
        enter.event = "onroomenter";
        enter.actions.Edit(0) = c.first;
        // A hold after the first action keeps the enter event in the queue.
        enter.actions.Edit(1) = Hold();
        const auto dump = Play(g, "2 key space\n3 key space\n4 key space\n", 6);
        EXPECT_EQ(Words(dump), c.queued);
        // dialogshown is true only in the dialog case.
        EXPECT_EQ(dump["dialogshown"], c.first.command == "startdialog");
    }
}

}  // namespace
}  // namespace ondrel::engine
