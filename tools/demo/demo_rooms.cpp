/*
 * Builds the menu and the three game rooms. Each function stores its pictures under the room's and
 * objects' folders, creates the room record, adds objects with their event scripts, places them
 * and links rooms with zones and paths: the garden's zone leads to the hall's path0, the hall's
 * zone back to the garden's path0, the hall's open door to the cellar's path0, and the cellar's
 * zone to the hall's path1. State lives in object variables, mostly variable 0, which the scripts
 * read with ifvar and write with changevar.
 */
#include "demo/demo_rooms.h"

#include <vector>

#include "demo/art.h"
#include "demo/canvas.h"
#include "demo/script_builder.h"
#include "project/room_geometry.h"

namespace ondrel::demo::build {

namespace {

// The buttons' pictures in one language ("sprite.dxg" or "de.dxg"): the menu's own, and the
// panel's in every game room.
std::vector<A> ButtonPictures(const char* file) {
    // One changespr per button and room: five menu buttons plus two panel buttons in each of three
    // rooms, 11 actions.
    std::vector<A> actions;
    for (const char* button : {"btnnew", "btncontinue", "btnload", "btnlang", "btnquit"})
        actions.push_back(
            {.command = "changespr", .s1 = button, .s2 = button, .s3 = "menu", .s4 = file});
    for (const char* room : {"garden", "hall", "cellar"})
        for (const char* button : {"savebtn", "menubtn"})
            actions.push_back(
                {.command = "changespr", .s1 = button, .s2 = button, .s3 = room, .s4 = file});
    return actions;
}

// Takes the first list by value, appends the second and returns it.
std::vector<A> Concat(std::vector<A> a, const std::vector<A>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

void MenuRoom(DemoWriter& w) {
    w.Pictures("rooms\\menu\\background.dxg", {MenuBackground()});
    // An empty caption and gameroom false mark the menu apart from the rooms the player walks in.
    troomrec& r = w.Room("menu", "");
    r.background = "background.dxg";
    r.music = "menumusic";
    r.gameroom = false;

    // A new game reloads every room, the menu's too, but keeps the language: in German the
    // language button's variable and the German pictures are set again afterwards.
    tobjrec& newgame =
        w.Object(Button(w, "btnnew", "NEW GAME", "NEUES SPIEL", "Start a new game", 220));
    // After newgame in German, the language button's variable is set back to 1 and the German
    // pictures are restored. Because that branch leaves the variable at 1, the final check for 0
    // fails and newgame does not run a second time.
    newgame.events.Edit(0) =
        Event({.event = "onclick"},
              Concat(Concat({{.command = "ifvar", .s1 = "btnlang", .s2 = "menu", .text = "1"},
                             {.command = "begin"},
                             {.command = "newgame"},
                             {.command = "changevar",
                              .s1 = "btnlang",
                              .s2 = "menu",
                              .s3 = "false",
                              .text = "1"}},
                            ButtonPictures("de.dxg")),
                     {{.command = "end"},
                      {.command = "ifvar", .s1 = "btnlang", .s2 = "menu", .text = "0"},
                      {.command = "newgame"}}));
    tobjrec& cont =
        w.Object(Button(w, "btncontinue", "CONTINUE", "WEITER", "Back to the game", 220));
    cont.events.Edit(0) = Event({.event = "onclick"}, {{.command = "backtogame"}});
    tobjrec& load = w.Object(Button(w, "btnload", "LOAD", "LADEN", "Load the saved game", 220));
    // Slot 0, the one the panel's save button writes.
    load.events.Edit(0) = Event({.event = "onclick"}, {{.command = "loadgame", .n1 = 0}});
    // Variable 0 holds the language shown; 2 is a step between so that one click switches once.
    // A saved game keeps the variable, the language and the pictures alike.
    tobjrec& lang = w.Object(Button(w, "btnlang", "LANGUAGE", "SPRACHE", "Deutsch / English", 220));
    // Three states on one click. From 0: German, custom1, then 2; the check for 1 fails and the
    // check for 2 turns it into 1. From 1: English, custom2, then 0; the later checks fail.
    // Setting 1 directly in the first branch would make the second branch switch straight back.
    lang.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "0", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "setlanguage", .n1 = 1},
            {.command = "callevent", .n1 = 1},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "2",
             .n1 = 0},
            {.command = "end"},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "1", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "setlanguage", .n1 = 0},
            {.command = "callevent", .n1 = 2},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "0",
             .n1 = 0},
            {.command = "end"},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "2", .n1 = 0, .n2 = 0},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
        });
    // Event slots 1 and 2 are the ones callevent reaches with n1 = 1 and n1 = 2.
    lang.events.Edit(1) = Event({.event = "custom1"}, ButtonPictures("de.dxg"));
    lang.events.Edit(2) = Event({.event = "custom2"}, ButtonPictures("sprite.dxg"));
    tobjrec& quit = w.Object(Button(w, "btnquit", "QUIT", "BEENDEN", "Quit", 220));
    quit.events.Edit(0) = Event({.event = "onclick"}, {{.command = "exitgame"}});

    w.Pictures("objects\\slotpic\\sprite.dxg", {SlotFramePicture()});
    tobjrec slot = Scenery("slotpic", "Saved game", 68, 52);
    // Uses slot 0, as do the save and load buttons.
    slot.events.Edit(0) =
        Event({.event = "onroomenter"}, {{.command = "setslotspr", .s1 = "<self>", .n1 = 0}});
    w.Object(slot);

    // Centred on x 320, half the screen width, 50 rows apart.
    Place(r, 0, "btnnew", 320, 190);
    Place(r, 1, "btncontinue", 320, 240);
    Place(r, 2, "btnload", 320, 290);
    Place(r, 3, "btnlang", 320, 340);
    Place(r, 4, "btnquit", 320, 390);
    Place(r, 5, "slotpic", 530, 300);
}

void Garden(DemoWriter& w) {
    w.Pictures("rooms\\garden\\background.dxg", {GardenBackground()});
    w.Pictures("rooms\\garden\\mask.dxg", {GardenMask()});
    troomrec& r = w.Room("garden", "The garden");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "gardenmusic";
    r.weather = "Rain";
    // miny 190 is the top of the walkable area in GardenMask.
    r.miny = 190;
    r.maxy = 400;
    r.minsize = 60;
    r.maxsize = 110;

    // The hero walks behind the tree when above its border line, in front of it below.
    w.Pictures("objects\\tree\\sprite.dxg", {TreePicture()});
    tobjrec tree = Scenery("tree", "A tree", 60, 218);
    tree.hinty = 20;
    tree.constdepth = false;
    // With the hero at depth 5, behind depth 1 and front depth 10 put the tree on the right side
    // of the hero on each side of row 200.
    tree.border = 200;
    tree.behinddepth = 1;
    tree.frontdepth = 10;
    tree.depth = 10;
    w.Object(tree);

    w.Pictures("objects\\fountain\\sprite.dxg",
               {FountainFrame(0), FountainFrame(1), FountainFrame(2)});
    Sounds(w, "objects\\fountain\\waves.dxw", {{"splash", {{700, 0.05}, {500, 0.05}, {350, 0.1}}}});
    tobjrec fountain = NewObject("fountain", "object");
    fountain.sprite = "sprite.dxg";
    fountain.animated = true;
    fountain.imagespeed = 150;
    fountain.hint = "A fountain";
    // Hotspot (55, 75) in the 110x80 picture is the bottom middle of the basin.
    fountain.hotspotx = 55;
    fountain.hotspoty = 75;
    fountain.hintx = 55;
    fountain.depth = 8;
    // The hero walks to (470, 346), just below the cut-out in the mask, facing up; only then the
    // hook is removed and the key given.
    fountain.events.Edit(0) = Event({.event = "onusewith", .s1 = "hook"},
                                    {
                                        {.command = "walkto",
                                         .s1 = "hero",
                                         .s2 = "<actual>",
                                         .s3 = "room",
                                         .s4 = "<up>",
                                         .n1 = 470,
                                         .n2 = 346,
                                         .n3 = 1},
                                        {.command = "begin"},
                                        {.command = "delholdingsubj"},
                                        {.command = "playsnd", .s1 = "<self>", .s2 = "splash"},
                                        {.command = "showhint",
                                         .s1 = "hero",
                                         .s2 = "true",
                                         .text = "Got it! A key was in the water."},
                                        {.command = "addobj", .s1 = "key", .s4 = "holdingsubj"},
                                        {.command = "end"},
                                    });
    w.Object(fountain);

    w.Pictures("objects\\ghost\\sprite.dxg", {GhostPicture()});
    tobjrec ghost = NewObject("ghost", "object");
    ghost.sprite = "sprite.dxg";
    // Alpha 140 makes the otherwise opaque ghost picture see-through.
    ghost.alpha = 140;
    ghost.hint = "A friendly ghost";
    ghost.hotspotx = 24;
    ghost.hotspoty = 60;
    ghost.hintx = 24;
    ghost.depth = 9;
    ghost.events.Edit(0) =
        Event({.event = "onclick"}, {
                                        {.command = "showhint",
                                         .s1 = "<self>",
                                         .s2 = "false",
                                         .text = "Boo!#Just kidding.#Welcome to the garden."},
                                    });
    w.Object(ghost);

    w.Object(Subject(w, "stone", "A round stone", StonePicture));

    // At its perspective size, as the room editor draws and stores the main character.
    Place(r, 0, "hero", 200, 340, editor::PerspectiveSize(r, 340));
    // The fountain at (470, 320) sits over the hole cut into GardenMask.
    Place(r, 1, "tree", 120, 330);
    Place(r, 2, "fountain", 470, 320);
    Place(r, 3, "ghost", 380, 235, 110);  // clear of the path the hero arrives on
    Place(r, 4, "stone", 300, 372);
    // The zone covers the door drawn into GardenBackground and leads to the hall's path0.
    r.zones[0] = Zone(570, 135, 610, 185, 590, 200, "hall", "path0", "To the hall", true);
    // The garden's path0 starts below the door, where the hall's exit zone brings the hero back.
    r.paths[0] = {"path0", "<down>", 590, 200, 560, 250};
}

void Hall(DemoWriter& w) {
    w.Pictures("rooms\\hall\\background.dxg", {HallBackground()});
    w.Pictures("rooms\\hall\\mask.dxg", {HallMask()});
    troomrec& r = w.Room("hall", "The hall");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "hallmusic";
    // miny 215 is the top of HallMask's walkable area.
    r.miny = 215;
    r.maxy = 400;
    r.minsize = 80;
    r.maxsize = 110;

    Character(w, "oldman", Rgb(110, 60, 120), Rgb(220, 220, 220), false);
    w.Pictures("objects\\oldman\\head.dxg", {HeadPicture()});
    tobjrec old = NewObject("oldman", "character");
    SetCharacterSprites(old);
    old.hint = "An old man";
    old.depth = 4;
    // The hero walks to (400, 340), left of the old man at 470, facing right; then a dialog with
    // three choices. Result 0 gives a greeting; result 1 gives the hint about the fountain and
    // sets the old man's variable 0 to 1; the third choice has no branch.
    old.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "walkto",
             .s1 = "hero",
             .s2 = "<actual>",
             .s3 = "room",
             .s4 = "<right>",
             .n1 = 400,
             .n2 = 340,
             .n3 = 1},
            {.command = "begin"},
            {.command = "startdialog",
             .s1 = "<self>",
             .s2 = "head.dxg",
             .s3 = "Old man",
             .text = "Hello!#Where can I find a key?#Goodbye#",
             .n1 = 0,
             .n2 = 0},
            {.command = "ifdlgresult", .n1 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "true", .text = "Hello, traveller."},
            {.command = "ifdlgresult", .n1 = 1},
            {.command = "begin"},
            {.command = "showhint",
             .s1 = "<self>",
             .s2 = "true",
             .text = "Something shiny lies in the fountain.#Fish for it."},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
            {.command = "end"},
            {.command = "end"},
        });
    // A timer event that shows a hint on its own.
    old.events.Edit(1) =
        Event({.event = "ontimer", .n1 = 0, .n2 = 9000},
              {{.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "Hmm..."}});
    w.Object(old);

    w.Pictures("objects\\chest\\sprite.dxg", {ChestPicture(false)});
    w.Pictures("objects\\chest\\open.dxg", {ChestPicture(true)});
    tobjrec chest = Scenery("chest", "A chest", 32, 46);
    chest.depth = 6;
    // The rope goes straight onto the cursor: a subject taken without walking to it.
    chest.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "1", .n1 = 0, .n2 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "It is empty."},
            {.command = "ifvar", .s1 = "<self>", .s2 = "<actual>", .text = "0", .n1 = 0, .n2 = 0},
            {.command = "begin"},
            {.command = "changespr",
             .s1 = "<self>",
             .s2 = "<self>",
             .s3 = "<actual>",
             .s4 = "open.dxg"},
            {.command = "addobj", .s1 = "rope", .s4 = "holdingsubj"},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "A rope! I take it."},
            {.command = "changevar",
             .s1 = "<self>",
             .s2 = "<actual>",
             .s3 = "false",
             .text = "1",
             .n1 = 0},
            {.command = "end"},
        });
    w.Object(chest);

    w.Pictures("objects\\lamp\\sprite.dxg", {LampFrame(0)});
    // A still picture for normal display and four frames that playanim plays on click.
    w.Pictures("objects\\lamp\\flicker.dxg",
               {LampFrame(0), LampFrame(1), LampFrame(2), LampFrame(3)});
    tobjrec lamp = NewObject("lamp", "object");
    lamp.sprite = "sprite.dxg";
    lamp.animated = true;
    lamp.imagespeed = 400;
    lamp.hint = "A lamp";
    lamp.hotspotx = 15;
    lamp.hotspoty = 59;
    lamp.hintx = 15;
    lamp.depth = 20;
    lamp.events.Edit(0) = Event(
        {.event = "onclick"},
        {
            {.command = "playanim",
             .s1 = "<self>",
             .s2 = "<self>",
             .s3 = "flicker.dxg",
             .s4 = "true",
             .n1 = 80,
             .n2 = 3,
             .n3 = 0},
            {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "The lamp flickers."},
        });
    w.Object(lamp);

    w.Pictures("objects\\celldoor\\sprite.dxg", {DoorPicture(false)});
    Sounds(w, "objects\\celldoor\\waves.dxw", {{"creak", {{180, 0.15}, {140, 0.2}, {120, 0.15}}}});
    // Hotspot (35, 128) is the bottom middle of the 70x130 door picture.
    tobjrec door = Scenery("celldoor", "A locked door", 35, 128);
    door.depth = 30;
    door.events.Edit(0) =
        Event({.event = "onclick"},
              {{.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "It is locked."}});
    // The key turns the locked door into the open one, which has its own caption and leads down.
    door.events.Edit(1) =
        Event({.event = "onusewith", .s1 = "key"},
              {
                  {.command = "delholdingsubj"},
                  {.command = "playsnd", .s1 = "<self>", .s2 = "creak"},
                  {.command = "changeobj", .s1 = "<self>", .s2 = "<actual>", .s3 = "opendoor"},
                  {.command = "showhint", .s1 = "hero", .s2 = "false", .text = "The door opens."},
              });
    w.Object(door);

    w.Pictures("objects\\opendoor\\sprite.dxg", {DoorPicture(true)});
    tobjrec open = Scenery("opendoor", "An open door", 35, 128);
    open.depth = 30;
    // The hero walks to (330, 236), the start of the hall's path1, then the room changes in the
    // dark to the cellar's path0.
    open.events.Edit(0) =
        Event({.event = "onclick"}, {
                                        {.command = "walkto",
                                         .s1 = "hero",
                                         .s2 = "<actual>",
                                         .s3 = "room",
                                         .s4 = "<up>",
                                         .n1 = 330,
                                         .n2 = 236,
                                         .n3 = 1},
                                        {.command = "begin"},
                                        {.command = "fadeout"},
                                        {.command = "sleep", .n1 = 500},  // a moment in the dark
                                        {.command = "changeroom", .s1 = "cellar", .s2 = "path0"},
                                        {.command = "fadein"},
                                        {.command = "end"},
                                    });
    w.Object(open);

    // The open door is not placed: it only appears when the key replaces the locked door.
    Place(r, 0, "oldman", 470, 330);
    Place(r, 1, "chest", 200, 330);
    Place(r, 2, "lamp", 560, 170);
    Place(r, 3, "celldoor", 330, 215);
    // The zone is a 16-pixel strip at the left edge and gets the left-pointing cursor.
    r.zones[0] = Zone(0, 215, 15, 399, 10, 300, "garden", "path0", "To the garden", false);
    r.zones[0].cursor = "exitleft";
    // path0 runs right from the left edge, for arrivals from the garden; path1 runs down from the
    // cellar door, for arrivals from the cellar.
    r.paths[0] = {"path0", "<right>", 20, 300, 90, 300};
    r.paths[1] = {"path1", "<down>", 330, 236, 330, 270};
}

void Cellar(DemoWriter& w) {
    w.Pictures("rooms\\cellar\\background.dxg", {CellarBackground()});
    w.Pictures("rooms\\cellar\\mask.dxg", {CellarMask()});
    troomrec& r = w.Room("cellar", "The cellar");
    r.background = "background.dxg";
    r.walkmask = "mask.dxg";
    r.music = "cellarmusic";
    // miny 230 is the top of CellarMask's walkable trapezoid.
    r.miny = 230;
    r.maxy = 400;
    r.minsize = 70;
    r.maxsize = 105;

    // The same chest pictures as the hall's, stored again under this object's folder.
    w.Pictures("objects\\treasure\\sprite.dxg", {ChestPicture(false)});
    w.Pictures("objects\\treasure\\open.dxg", {ChestPicture(true)});
    tobjrec t = Scenery("treasure", "A treasure chest", 32, 46);
    t.depth = 6;
    // The hero walks to (320, 350) below the chest, facing up; the chest opens, a final hint
    // shows, and after a pause the game returns to the menu.
    t.events.Edit(0) =
        Event({.event = "onclick"}, {
                                        {.command = "walkto",
                                         .s1 = "hero",
                                         .s2 = "<actual>",
                                         .s3 = "room",
                                         .s4 = "<up>",
                                         .n1 = 320,
                                         .n2 = 350,
                                         .n3 = 1},
                                        {.command = "begin"},
                                        {.command = "changespr",
                                         .s1 = "<self>",
                                         .s2 = "<self>",
                                         .s3 = "<actual>",
                                         .s4 = "open.dxg"},
                                        {.command = "sethp", .s1 = "true", .n1 = -25},
                                        {.command = "showhint",
                                         .s1 = "hero",
                                         .s2 = "true",
                                         .text = "The treasure!#You won the game."},
                                        {.command = "sleep", .n1 = 500},
                                        {.command = "clearinprogress"},
                                        {.command = "changeroom", .s1 = "menu", .s2 = ""},
                                        {.command = "end"},
                                    });
    w.Object(t);

    Place(r, 0, "treasure", 320, 330);
    // The zone covers the stairs drawn in CellarBackground (x 290..349, rows 200..239) and leads
    // to the hall's path1 below its door.
    r.zones[0] = Zone(290, 200, 350, 240, 320, 246, "hall", "path1", "Up the stairs", false);
    // path0 starts at the foot of the stairs, where the hall's open door brings the hero.
    r.paths[0] = {"path0", "<down>", 320, 246, 320, 290};
}

}  // namespace ondrel::demo::build
