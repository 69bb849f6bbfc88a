// Loading a package into rooms and instances, and entering rooms.

#include <gtest/gtest.h>

#include "flow/frame/frame_tick.h"
#include "flow/rooms/change_room.h"
#include "loaded_game.h"
#include "ondrel/record_footprint.h"
#include "rules/rooms/instance_sprites.h"
#include "state/fatal.h"

namespace ondrel::engine {
namespace {

using test::GameBuilder;
using test::LoadedGame;

// A hero in "hall", two panel objects, and a few room objects.
GameBuilder SmallGame() {
    // The hero has only standright and walkleft sprites. The guard's onclick uses action positions
    // 0 and 3, leaving the positions in between empty. Inventory slots 0 and 2 hold the button and
    // the map.
    GameBuilder g;
    g.prefs.mainchar = "hero";
    tobjrec& hero = g.AddObject("hero", "character");
    hero.standright = "right.dxg";
    hero.walkleft = "left.dxg";
    g.AddObject("button");
    g.AddObject("map");
    g.AddObject("table");
    tobjrec& guard = g.AddObject("guard", "character");
    guard.standright = "guardright.dxg";
    guard.events.Edit(0).event = "onclick";
    guard.events.Edit(0).actions.Edit(0).command = "showhint";
    guard.events.Edit(0).actions.Edit(3).command = "end";
    g.inv.objects[0] = {"button", 10, 420, 0, 0};
    g.inv.objects[2] = {"map", 60, 420, 0, 0};
    troomrec& hall = g.AddRoom("hall");
    GameBuilder::Place(hall, "table", 200, 300, 150);
    // The hero is written straight into slot 3 rather than placed. Loading still moves it to
    // instance 0 with these coordinates and scale.
    hall.objects[3] = {"hero", 320, 400, 0, 100};
    // No record has this name, so the loaded hall gets no instance for it.
    GameBuilder::Place(hall, "nosuchobject", 1, 1);
    GameBuilder::Place(hall, "guard", 400, 300, 80);
    // The false argument makes this a room that is not a game room: entering it never becomes
    // lastgameroom.
    g.AddRoom("menu", false);
    GameBuilder::Place(g.rooms.back(), "table", 5, 5);
    return g;
}

TEST(Loading, GameRoomHoldsMainCharacterThenPanelThenRoomObjects) {
    LoadedGame game(SmallGame());
    // The order is the main character, then the panel objects in inventory slot order, then the
    // room objects in placement order, with the unknown name dropped.
    EXPECT_EQ(game.InstanceNames("hall"),
              (std::vector<std::string>{"hero", "button", "map", "table", "guard"}));
    const troom& hall = game.Room("hall");
    EXPECT_EQ(hall.objects[0].x, 320);
    EXPECT_EQ(hall.objects[0].y, 400);
    EXPECT_EQ(hall.objects[0].sprite, "right.dxg");
    EXPECT_EQ(hall.objects[0].scale, 100);
    EXPECT_TRUE(hall.objects[1].onpanel);
    // A panel instance takes its position from the inventory entry, here {"map", 60, 420}.
    EXPECT_EQ(hall.objects[2].x, 60);
    EXPECT_EQ(hall.objects[2].scale, 100);
    EXPECT_FALSE(hall.objects[3].onpanel);
    EXPECT_EQ(hall.objects[3].scale, 150);
    EXPECT_EQ(hall.objects[4].sprite, "guardright.dxg");  // characters start facing right
    EXPECT_EQ(hall.objects[4].scale, 80);
    EXPECT_EQ(game.state.startroom, "hall");
    EXPECT_EQ(game.state.curroom, FindRoom(game.state, "hall"));
    // Hall is a game room, so loading it also makes it the last game room.
    EXPECT_EQ(game.state.lastgameroom, game.state.curroom);
}

TEST(Loading, InstancesOwnTheirActions) {
    LoadedGame game(SmallGame());
    const tobjrec& guard = game.Room("hall").objects[4];
    // Every action of an instance carries the instance's name in str5, including positions and
    // events the record leaves empty.
    EXPECT_EQ(guard.events[0].actions[0].str5, "guard");
    EXPECT_EQ(guard.events[0].actions[19].str5, "guard");  // empty positions too
    EXPECT_EQ(guard.events[9].actions[5].str5, "guard");
}

// An instance holds the events and actions its record uses, not all 10 x 20 of the layout.
TEST(Loading, InstancesHoldWhatTheyUse) {
    LoadedGame game(SmallGame());
    for (const tobjrec& inst : game.Room("hall").objects) {
        // The footprint times 20 must stay below the full record size. Each instance also stores
        // at most one event, since only the guard has any.
        EXPECT_LT(RecordFootprint(inst) * 20, kRecordSize<tobjrec>) << inst.name;
        EXPECT_LE(inst.events.stored(), 1u) << inst.name;
    }
}

TEST(Loading, MenuRoomHasAnEmptyMainSlotAndNoPanel) {
    GameBuilder g = SmallGame();
    g.prefs.menuroom = "menu";
    LoadedGame game(g);
    // The menu room gets an empty main-character slot and no panel objects, so only the placed
    // table follows.
    EXPECT_EQ(game.InstanceNames("menu"), (std::vector<std::string>{"", "table"}));
    EXPECT_EQ(game.state.room().name, "menu");
    // No game room has been entered yet, so lastgameroom stays -1.
    EXPECT_EQ(game.state.lastgameroom, -1);
    // Entering the game room and then the menu again keeps the game room as the last one.
    ChangeRoom(game.state, FindRoom(game.state, "hall"));
    ChangeRoom(game.state, FindRoom(game.state, "menu"));
    EXPECT_EQ(game.state.lastgameroom, FindRoom(game.state, "hall"));
}

TEST(Loading, EmptyObjectSlotIsNeverTheMainCharacter) {
    GameBuilder g = SmallGame();
    // An empty main character name must not match the empty slot of a room. With no room holding
    // the main character, no start room is found and loading throws.
    g.prefs.mainchar = "";
    try {
        LoadedGame game(g);
        FAIL() << "loaded without a start room";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.caption(), "No game startroom found");
    }
}

TEST(Loading, MissingFirstRoomIsAnError) {
    GameBuilder g = SmallGame();
    // The menu room names a room that is not in the game, so entering the first room fails during
    // loading.
    g.prefs.menuroom = "attic";
    try {
        LoadedGame game(g);
        FAIL() << "loaded without its first room";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.caption(), "Error entering room");
        EXPECT_EQ(e.text(), "Room not found");
    }
}

TEST(Loading, LookupsTakeTheLastMatch) {
    GameBuilder g = SmallGame();
    // A second "menu" room lands at index 2 and a second "table" record at object index 5 (after
    // hero, button, map, table and guard).
    g.AddRoom("menu", false);
    g.AddObject("table").depth = 9;
    LoadedGame game(g);
    EXPECT_EQ(FindRoom(game.state, "menu"), 2);
    // "<actual>" stands for the current room, and an unknown name gives -1.
    EXPECT_EQ(FindRoom(game.state, "<actual>"), game.state.curroom);
    EXPECT_EQ(FindRoom(game.state, "cellar"), -1);
    EXPECT_EQ(FindObjectRecord(game.state, "table"), 5);
    EXPECT_EQ(game.Room("hall").objects[3].depth, 9);  // placed from the last "table"
    EXPECT_EQ(FindObjectRecord(game.state, ""), -1);
}

TEST(Loading, SpritesComeFromTheResourceObjectOrTheOwnFolder) {
    GameBuilder g = SmallGame();
    // objects[3] is the "table" record; it takes its main sprite from the "map" folder.
    tobjrec& table = g.objects[3];
    table.resobject = "map";
    table.sprite = "wood.dxg";
    table.invsprite = "small.dxg";
    g.AddSprite("map", "wood.dxg", 30, 20, 0xFF804020);
    g.AddSprite("table", "wood.dxg", 99, 99, 0xFF804020);  // not used: the resource is "map"
    g.AddSprite("table", "small.dxg", 8, 6, 0xFF804020);
    g.AddSprite("hero", "right.dxg", 12, 40, 0xFF0000FF);
    LoadedGame game(g);
    // Sprite set 3 belongs to hall instance 3, the table. The main slot reads map's wood.dxg
    // (width 30), not table's own (width 99).
    const SpriteSet& set = game.state.spritesets[3];
    ASSERT_EQ(set[kSpriteSlot].size(), 1u);
    EXPECT_EQ(set[kSpriteSlot][0].width, 30);
    ASSERT_EQ(set[kInvSlot].size(), 1u);
    // The inventory sprite is still read from the table's own folder even though a resource object
    // is named.
    EXPECT_EQ(set[kInvSlot][0].width, 8);
    EXPECT_TRUE(set[kDropSlot].empty());  // no drop sprite named
    // Instance 0 is the hero, whose starting sprite right.dxg is 40 high.
    ASSERT_EQ(CurrentSpriteList(game.state, 0).size(), 1u);
    EXPECT_EQ(CurrentSpriteList(game.state, 0)[0].height, 40);
}

TEST(Loading, CharacterSpriteListIsTheLastMatchingField) {
    tobjrec c;
    c.kind = "character";
    c.walkleft = "a.dxg";
    c.standleft = "a.dxg";
    c.sprite = "a.dxg";
    // Both walkleft and standleft match the sprite and standleft wins. Once no field matches, the
    // main slot is used, and any object that is not a character always uses the main slot.
    EXPECT_EQ(CurrentSpriteSlot(c), kStandLeftSlot);
    c.sprite = "other.dxg";
    EXPECT_EQ(CurrentSpriteSlot(c), kSpriteSlot);
    c.kind = "object";
    c.sprite = "a.dxg";
    EXPECT_EQ(CurrentSpriteSlot(c), kSpriteSlot);
}

TEST(Loading, InstancesPastTheFirstFortyOneGetSpriteSets) {
    GameBuilder g = SmallGame();
    g.objects[3].sprite = "wood.dxg";
    g.AddSprite("table", "wood.dxg", 30, 20, 0xFF804020);
    LoadedGame game(g);
    troom& hall = game.state.rooms[FindRoom(game.state, "hall")];
    while (hall.objects.size() < 46) hall.objects.push_back(hall.objects[3]);
    ChangeRoom(game.state, FindRoom(game.state, "hall"));
    ASSERT_GE(game.state.spritesets.size(), 46u);
    EXPECT_EQ(CurrentSpriteList(game.state, 45).size(), 1u);
}

TEST(Loading, NewGameRebuildsTheRoomsInTheLanguageInUse) {
    GameBuilder g = SmallGame();
    // The language line below carries extra spaces around its parts and still translates "Door".
    g.rooms[0].zones[1] = {0, 0, 9, 9, true, false, 0, 0, "", "Door"};
    g.languages.push_back("text=\"Door\"  lang1=\"Tuer\" ");
    LoadedGame game(g);
    EngineState& s = game.state;
    // These changes test what NewGame resets. The moved table returns to its package position of
    // 200, while hp and langindex are kept. The rebuilt zone caption uses language 1.
    s.rooms[s.curroom].objects[3].x = 999;
    s.hero.hp = 40;
    s.langindex = 1;
    NewGame(s);
    EXPECT_EQ(game.Room("hall").objects[3].x, 200);
    EXPECT_EQ(game.Room("hall").zones[1].showncaption, "Tuer");
    EXPECT_EQ(s.langindex, 1);
    EXPECT_EQ(s.hero.hp, 40);  // newgame keeps the counters
    EXPECT_EQ(s.room().name, "hall");
}

TEST(ChangeRoom, RaisesRoomEnterEventsAndDropsQueuedTimers) {
    GameBuilder g = SmallGame();
    // Record 3 (table) gets an onroomenter that sleeps. Record 4 (guard) gets an onroomenter plus
    // two ontimer events for timer 2, first with 500 and then with 75.
    g.objects[3].events.Edit(2).event = "onroomenter";
    g.objects[3].events.Edit(2).actions.Edit(0).command = "sleep";
    g.objects[4].events.Edit(0).event = "onroomenter";
    g.objects[4].events.Edit(5).event = "ontimer";
    g.objects[4].events.Edit(5).num1 = 2;
    g.objects[4].events.Edit(5).num2 = 500;
    g.objects[4].events.Edit(7).event = "ontimer";
    g.objects[4].events.Edit(7).num1 = 2;
    g.objects[4].events.Edit(7).num2 = 75;
    LoadedGame game(g);
    // Entering hall on load raises both onroomenter events: the table's first, then the guard's.
    // The table's action already names its owner.
    ASSERT_EQ(game.extensions.raised.size(), 2u);
    EXPECT_EQ(game.extensions.raised[0].actions[0].str5, "table");
    EXPECT_EQ(game.extensions.raised[1].event, "onroomenter");

    EngineState& s = game.state;
    // timers[4] belongs to the guard instance. Timer 1 is not set by any event, so its interval is
    // -1.
    EXPECT_EQ(s.timers[4][2].interval, 75);  // the last "ontimer" for a timer number wins
    EXPECT_EQ(s.timers[4][1].interval, -1);
    // Queue slot 4 holds a timer event and slot 6 a click. Re-entering the room drops only the
    // timer event, clears the hover and resets the fade.
    s.eventqueue[4].event = "ontimer";
    s.eventqueue[6].event = "onclick";
    ChangeRoom(s, s.curroom);
    EXPECT_TRUE(s.eventqueue[4].event.empty());
    EXPECT_EQ(s.eventqueue[6].event, "onclick");
    EXPECT_EQ(s.hovered, -1);
    EXPECT_FALSE(s.fadedout);
}

TEST(ChangeRoom, TimersFireEveryIntervalOfGameTime) {
    GameBuilder g = SmallGame();
    g.objects[4].events.Edit(5).event = "ontimer";
    g.objects[4].events.Edit(5).num1 = 0;
    g.objects[4].events.Edit(5).num2 = 75;
    LoadedGame game(g);
    // Events raised while loading are cleared so that only timer firings are counted.
    game.extensions.raised.clear();
    for (int i = 0; i < 6; ++i) RunScripts(game.state);
    EXPECT_EQ(game.extensions.raised.size(), 2u);  // after the third and the sixth step
}

TEST(ChangeRoom, RainIsSeededFromTheOneRandomSource) {
    GameBuilder g = SmallGame();
    g.rooms[0].weather = "Rain";
    // Both loads use seed 1, so their drops match one for one. Every y starts below 640 and every
    // speed is at most 1.
    LoadedGame a(g), b(g);
    for (int i = 0; i < kRainDrops; ++i) {
        EXPECT_EQ(a.state.raindrops[i].x, b.state.raindrops[i].x);
        EXPECT_EQ(a.state.raindrops[i].y, b.state.raindrops[i].y);
        EXPECT_LT(a.state.raindrops[i].y, 640);
        EXPECT_LE(a.state.raindrops[i].speed, 1);
    }
    RunScripts(a.state);
    for (int i = 0; i < kRainDrops; ++i) {
        const RainDrop& before = b.state.raindrops[i];
        // A drop with speed 0 falls 40 per step and any other speed falls 20, wrapping to 0 at
        // 640. For example, y 630 with speed 1 becomes 650, which wraps to 0.
        const int moved = before.y + (before.speed == 0 ? 40 : 20);
        EXPECT_EQ(a.state.raindrops[i].y, moved < 640 ? moved : 0) << "drop " << i;
    }
}

}  // namespace
}  // namespace ondrel::engine
