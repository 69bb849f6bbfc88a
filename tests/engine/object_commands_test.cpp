// Commands that change object instances: add, delete, change into another object, sprites,
// positions, events, activity, cursors and depth.

#include <gtest/gtest.h>

#include "rules/languages/languages.h"
#include "script/queue/event_queue.h"
#include "script_game.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::ScriptGame;

// "hall" (current) holds the hero, a vase and a guard; "attic" holds a second vase. A "coin"
// record carries a timer and a "<self>" script; a "ghost" is a character.
GameBuilder ObjectGame() {
    // Once loaded, the hall holds hero, vase and guard at instances 0 to 2, and the attic holds an
    // empty main slot and a vase. The coin's timer 0 runs at 500. The guard's ontimer leaves num1
    // at its default.
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    tobjrec& vase = g.AddObject("vase");
    vase.sprite = "vase.dxg";
    g.AddSprite("vase", "vase.dxg", 8, 8, 0xFF0000FFu);
    tobjrec& coin = g.AddObject("coin", "subject");
    coin.sprite = "coin.dxg";
    coin.invsprite = "coininv.dxg";
    coin.events.Edit(2).event = "ontimer";
    coin.events.Edit(2).num1 = 0;
    coin.events.Edit(2).num2 = 500;
    coin.events.Edit(3).event = "custom1";
    // The custom1 action sets numvar 0 of the instance running it, in the current room, to 4.
    coin.events.Edit(3).actions.Edit(0) = {
        .command = "changevar", .str1 = "<self>", .str2 = "<actual>", .text = "4", .num1 = 0};
    g.AddSprite("coin", "coin.dxg", 6, 6, 0xFFFFFF00u);
    g.AddSprite("coin", "coininv.dxg", 6, 6, 0xFFFFFF00u);
    tobjrec& ghost = g.AddObject("ghost", "character");
    ghost.standleft = "left.dxg";
    ghost.standright = "right.dxg";
    ghost.standup = "up.dxg";
    ghost.standdown = "down.dxg";
    tobjrec& guard = g.AddObject("guard");
    guard.events.Edit(1).event = "onclick";
    guard.events.Edit(4).event = "ontimer";
    guard.events.Edit(4).num2 = 100;
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "hero", 100, 300);
    GameBuilder::Place(hall, "vase", 200, 150);
    GameBuilder::Place(hall, "guard", 250, 150);
    GameBuilder::Place(g.AddRoom("attic", false), "vase", 40, 40);
    // "pick" is the wave that plays when an object is put onto the cursor below.
    g.AddWaves("sounds.dxw", WaveSet{{{"pick", test::SilentWave()}}});
    return g;
}

TEST(ObjectCommands, AddobjIntoTheCurrentRoomSetsUpItsTimersAndPictures) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    // The first add is relative to the vase at (200, 150), so 5 and -10 give (205, 140). The
    // second add has "false" and uses 7 and 8 as given.
    game.Queue({{.command = "addobj",
                 .str1 = "coin",
                 .str2 = "<actual>",
                 .str3 = "true",
                 .str4 = "room",
                 .num1 = 5,
                 .num2 = -10},
                {.command = "addobj",
                 .str1 = "ghost",
                 .str2 = "hall",
                 .str3 = "false",
                 .str4 = "room",
                 .num1 = 7,
                 .num2 = 8}},
               "vase");
    game.Step();
    const auto& objects = s.room().objects;
    // The hall grows from 3 to 5 instances. The coin, at index 3, gets timers[3] and
    // spritesets[3].
    ASSERT_EQ(objects.size(), 5u);
    const tobjrec& coin = objects[3];
    EXPECT_EQ(coin.name, "coin");
    EXPECT_EQ(coin.x, 205);  // relative to the owner of the action
    EXPECT_EQ(coin.y, 140);
    EXPECT_EQ(coin.scale, 100);
    EXPECT_EQ(coin.events[3].actions[0].str5, "coin");
    EXPECT_EQ(s.timers[3][0].interval, 500);
    EXPECT_EQ(s.spritesets[3][kSpriteSlot].size(), 1u);
    EXPECT_EQ(objects[4].sprite, "left.dxg");  // a character faces left
    EXPECT_EQ(objects[4].x, 7);

    // The added instance's own "<self>" script finds it.
    game.Queue({coin.events[3].actions[0]}, "coin");
    game.Step();
    EXPECT_EQ(s.room().objects[3].numvars[0], 4);
}

TEST(ObjectCommands, AddobjElsewhereOrOntoTheCursor) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    // The owner is in hall, not in the attic, so a relative add finds no place and adds nothing.
    game.Queue({{.command = "addobj",
                 .str1 = "coin",
                 .str2 = "attic",
                 .str3 = "true",
                 .str4 = "room",
                 .num1 = 1,
                 .num2 = 1}},
               "guard");  // relative to an owner who is not in the attic: nothing
    game.Queue({{.command = "addobj",
                 .str1 = "coin",
                 .str2 = "attic",
                 .str3 = "false",
                 .str4 = "room",
                 .num1 = 1,
                 .num2 = 2},
                {.command = "addobj", .str1 = "nothing", .str2 = "attic", .str4 = "room"},
                {.command = "addobj", .str1 = "coin", .str4 = "holdingsubj"}},
               "vase");
    game.Step();
    // Only the absolute add reached the attic.
    EXPECT_EQ(game.loaded.InstanceNames("attic"), (std::vector<std::string>{"", "vase", "coin"}));
    // Set 2 belongs to the hall's guard; the attic's coin gets its pictures on entering the attic.
    EXPECT_TRUE(s.spritesets[2][kSpriteSlot].empty());
    EXPECT_EQ(s.holdingsubj, "coin");
    EXPECT_EQ(s.curcursorrec, kHeldSubjectCursor);
    ASSERT_EQ(s.playedsounds.size(), 1u);
    EXPECT_EQ(s.playedsounds[0].name, "pick");
}

TEST(ObjectCommands, DeleteobjEmptiesTheNameAndStopsItsTimers) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    ASSERT_EQ(s.timers[2][0].interval, 100);
    // The first action deletes the hall's guard. "<self>" resolves to the vase name, so the second
    // deletes the attic's vase. The third finds no ghost in hall and changes nothing.
    game.Queue({{.command = "deleteobj", .str1 = "guard", .str2 = "<actual>"},
                {.command = "deleteobj", .str1 = "<self>", .str2 = "attic"},
                {.command = "deleteobj", .str1 = "ghost", .str2 = "hall"}},
               "vase");
    game.Step();
    EXPECT_EQ(game.loaded.InstanceNames("hall"), (std::vector<std::string>{"hero", "vase", ""}));
    EXPECT_EQ(game.loaded.InstanceNames("attic"), (std::vector<std::string>{"", ""}));
    // Slot 2 was the deleted guard, so every one of its timers stops.
    for (const TimerSlot& t : s.timers[2]) EXPECT_EQ(t.interval, -1);
}

TEST(ObjectCommands, InstanceDeletedInAnotherRoomRaisesNothingWhenThatRoomIsEntered) {
    GameBuilder g = ObjectGame();
    // The guard's timer and its onroomenter would each change hp. The guard is placed in the attic
    // too, at instance 2.
    for (tobjrec& rec : g.objects) {
        if (rec.name != "guard") continue;
        rec.events.Edit(4).actions.Edit(0) = {.command = "sethp", .num1 = 7};
        rec.events.Edit(5).event = "onroomenter";
        rec.events.Edit(5).actions.Edit(0) = {.command = "sethp", .num1 = 8};
    }
    GameBuilder::Place(g.rooms[1], "guard", 60, 60);
    ScriptGame game(g);
    EngineState& s = game.state;
    // After the attic's guard is deleted, entering the attic raises neither event. hp stays 100
    // and slot 2 has no timers.
    game.Queue({{.command = "deleteobj", .str1 = "guard", .str2 = "attic"},
                {.command = "changeroom", .str1 = "attic"}});
    game.Step(20);
    EXPECT_EQ(s.room().name, "attic");
    EXPECT_EQ(s.hero.hp, 100);
    for (const TimerSlot& t : s.timers[2]) EXPECT_EQ(t.interval, -1);
}

TEST(ObjectCommands, ChangeobjKeepsThePlaceAndOwnsTheNewScripts) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    // The vase becomes a coin in place, the attic's vase becomes a ghost, and an unknown target
    // record leaves the guard untouched.
    game.Queue({{.command = "changeobj", .str1 = "<self>", .str2 = "hall", .str3 = "coin"},
                {.command = "changeobj", .str1 = "vase", .str2 = "attic", .str3 = "ghost"},
                {.command = "changeobj", .str1 = "guard", .str2 = "hall", .str3 = "unknown"}},
               "vase");
    game.Step();
    const tobjrec& coin = s.room().objects[1];
    EXPECT_EQ(coin.name, "coin");
    EXPECT_EQ(coin.x, 200);
    EXPECT_EQ(coin.y, 150);
    EXPECT_EQ(coin.scale, 100);
    // The new sprite set is the coin's yellow picture, not the vase's blue one.
    EXPECT_EQ(s.spritesets[1][kSpriteSlot].front().image.at(0, 0), 0xFFFFFF00u);
    EXPECT_EQ(game.Instance("attic", "ghost").x, 40);
    EXPECT_EQ(s.room().objects[2].name, "guard");

    // The coin's custom1 now runs on the changed instance. Its "<self>" finds instance 1 and sets
    // numvar 0 there.
    RaiseEvent(s, coin.events[3]);
    game.Step();
    EXPECT_EQ(s.room().objects[1].numvars[0], 4);
}

// The new object's caption is shown in the language in force, as every other caption is.
TEST(ObjectCommands, ChangeobjCaptionsTheNewObjectInTheLanguageInForce) {
    GameBuilder g = ObjectGame();
    for (tobjrec& o : g.objects)
        if (o.name == "coin") o.hint = "A coin";
    g.languages.push_back("text=\"A coin\" lang1=\"Eine Muenze\" ");
    ScriptGame game(g);
    EngineState& s = game.state;
    // Language 1 is chosen before the change, so the new hint must be translated as it is set.
    SetLanguage(s, 1);
    game.Queue({{.command = "changeobj", .str1 = "<self>", .str2 = "hall", .str3 = "coin"}},
               "vase");
    game.Step();
    EXPECT_EQ(s.room().objects[1].curhint, "Eine Muenze");
}

TEST(ObjectCommands, ChangesprTakesTheRoomOfTheQueuedEvent) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    // As raised by leaving the vase: the event names the room it was raised in.
    const int slot = game.Queue({{.command = "changespr",
                                  .str1 = "<self>",
                                  .str2 = "<self>",
                                  .str3 = "attic",
                                  .str4 = "coin.dxg"}},
                                "vase", "onmouseleave");
    // The queued event records hall as the room it was raised in. The action then changes the
    // hall's vase, not the attic's named in str3.
    s.eventqueue[slot].str5 = "hall";
    s.room().objects[1].frame = 2;
    game.Step();
    const tobjrec& vase = s.room().objects[1];
    EXPECT_EQ(vase.sprite, "coin.dxg");
    EXPECT_EQ(vase.resobject, "vase");
    // The picture changes but the resource object stays "vase" because str2 is "<self>", and the
    // frame resets to 0.
    EXPECT_EQ(vase.frame, 0);
    EXPECT_EQ(game.Instance("attic", "vase").sprite, "vase.dxg");

    // Naming the attic's vase with resource "coin" changes only that instance.
    game.Queue({{.command = "changespr",
                 .str1 = "vase",
                 .str2 = "coin",
                 .str3 = "attic",
                 .str4 = "coin.dxg"}});
    game.Step();
    EXPECT_EQ(game.Instance("attic", "vase").resobject, "coin");
    EXPECT_EQ(s.spritesets[1][kSpriteSlot].size(), 0u);  // the hall's vase: no "vase\coin.dxg"
}

TEST(ObjectCommands, PositionEventsActivityCursorAndDepth) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    // The vase moves relative to itself: (200-5, 150+5) gives (195, 155). The guard takes (1, 2)
    // as given. deleteevent 1 clears the guard's onclick, while 10 touches no event. The remaining
    // actions deactivate the guard and set the vase's cursor and depths.
    game.Queue({{.command = "changexy",
                 .str1 = "<self>",
                 .str2 = "<actual>",
                 .str3 = "true",
                 .num1 = -5,
                 .num2 = 5},
                {.command = "changexy",
                 .str1 = "guard",
                 .str2 = "<actual>",
                 .str3 = "yes",
                 .num1 = 1,
                 .num2 = 2},
                {.command = "deleteevent", .str1 = "guard", .str2 = "hall", .num1 = 1},
                {.command = "deleteevent", .str1 = "guard", .str2 = "hall", .num1 = 10},
                {.command = "setinactive", .str1 = "guard", .str2 = "hall"},
                {.command = "changecur", .str1 = "<self>", .str2 = "hall", .str3 = "hand"},
                {.command = "changedepth",
                 .str1 = "<self>",
                 .str2 = "hall",
                 .num1 = 1,
                 .num2 = 4,
                 .num3 = 2,
                 .num4 = 6}},
               "vase");
    game.Step();
    const tobjrec& vase = s.room().objects[1];
    const tobjrec& guard = s.room().objects[2];
    EXPECT_EQ(vase.x, 195);
    EXPECT_EQ(vase.y, 155);
    EXPECT_EQ(guard.x, 1);  // any word but "true" sets
    EXPECT_EQ(guard.y, 2);
    EXPECT_TRUE(guard.events[1].event.empty());
    // The ontimer at event 4 survives both deleteevent actions.
    EXPECT_EQ(guard.events[4].event, "ontimer");
    EXPECT_FALSE(guard.active);
    EXPECT_EQ(vase.cursor, "hand");
    EXPECT_FALSE(vase.constdepth);
    EXPECT_EQ(vase.behinddepth, 2);
    EXPECT_EQ(vase.frontdepth, 6);
}

TEST(ObjectCommands, TargetsThatAreNotThereChangeNothing) {
    ScriptGame game(ObjectGame());
    EngineState& s = game.state;
    game.Step();  // the hint clocks settle
    // The rooms are copied only after a step, so the comparison sees no clock changes.
    const std::vector<troom> before = s.rooms;
    // Each action names a target that is missing: no ghost in hall, no cellar room, "<self>" with
    // no owner, and an empty name.
    const int slot = game.Queue(
        {{.command = "deleteobj", .str1 = "ghost", .str2 = "hall"},
         {.command = "changexy", .str1 = "vase", .str2 = "cellar"},
         {.command = "changevar", .str1 = "<self>", .str2 = "hall", .text = "3", .num1 = 0},
         {.command = "setinactive", .str1 = "", .str2 = "hall"}});
    game.Step();
    EXPECT_EQ(s.rooms.size(), before.size());
    for (std::size_t r = 0; r < before.size(); ++r)
        EXPECT_EQ(s.rooms[r].objects, before[r].objects);
    EXPECT_TRUE(s.eventqueue[slot].event.empty());  // consumed all the same
}

}  // namespace
}  // namespace ondrel::engine
