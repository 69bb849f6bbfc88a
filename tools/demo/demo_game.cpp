/*
 * Writes the demo package through one DemoWriter: the shared objects first (the hero, the rope,
 * hook and key, the two panel buttons), then the four rooms from demo_rooms, then the interface
 * pictures, cursors, sounds and music, and last the inventory, cursor and music tables passed to
 * Finish. Objects and music are tied together by name, so names such as "savebtn", "key" or
 * "gardenmusic" must match the ones the rooms' scripts and records use.
 */
#include "demo/demo_game.h"

#include <vector>

#include "demo/art.h"
#include "demo/canvas.h"
#include "demo/demo_rooms.h"
#include "demo/demo_writer.h"
#include "demo/script_builder.h"
#include "demo/sound_synth.h"
#include "ondrel/record_file.h"

namespace ondrel::demo {

using build::Button;
using build::Character;
using build::DemoPrefs;
using build::DemoWriter;
using build::NewObject;
using build::SetCharacterSprites;
using build::Sounds;
using build::Subject;

void MakeDemo(const std::filesystem::path& out) {
    DemoWriter w(out);

    // Makes the hero's sprites with its coat and hair colours.
    Character(w, "hero", Rgb(40, 110, 180), Rgb(120, 70, 30), true);
    tobjrec hero = NewObject("hero", "character");
    SetCharacterSprites(hero);
    // Active, so that the hints it speaks are drawn; it has no click events of its own.
    hero.animated = true;
    // Depth 5 lies between the tree's behind depth 1 and front depth 10, which lets the hero pass
    // both behind and in front of it.
    hero.imagespeed = 100;
    hero.perspective = true;
    hero.walkspeed = 4;
    hero.depth = 5;
    w.Object(hero);

    // Object returns a reference to the stored record, so events can be set after adding it.
    tobjrec& rope = w.Object(Subject(w, "rope", "A rope", RopePicture));
    // The rope's event 0 names "stone" and "hook": the stone is added in the garden, the hook just
    // below.
    rope.events.Edit(0) = Event({.event = "transmute", .s1 = "stone", .s2 = "hook"}, {});
    w.Object(Subject(w, "hook", "A hook", HookPicture));
    w.Object(Subject(w, "key", "A key", KeyPicture));

    tobjrec& save = w.Object(Button(w, "savebtn", "SAVE", "SICHERN", "Save the game", 100));
    save.hintx = 50;  // both panel hints stand just above the panel
    save.hinty = -4;
    // Slot 0 for savegame is the same slot the menu's load button and slot picture use.
    save.events.Edit(0) =
        Event({.event = "onclick"},
              {
                  {.command = "savelastgs", .n1 = 128, .n2 = 96},
                  {.command = "savegame", .n1 = 0},
                  {.command = "showhint", .s1 = "<self>", .s2 = "false", .text = "Game saved."},
              });
    tobjrec& menu = w.Object(Button(w, "menubtn", "MENU", "MENUE", "Back to the menu", 100));
    menu.hintx = 50;
    // The menu button sits 37 rows lower in the panel (459 against 422), so -4 - 37 keeps both
    // hints at the same height on screen.
    menu.hinty = -41;
    // Shared by the click and the key event so both act alike.
    const std::vector<A> tomenu = {{.command = "savelastgs", .n1 = 128, .n2 = 96},
                                   {.command = "changeroom", .s1 = "menu", .s2 = ""}};
    menu.events.Edit(0) = Event({.event = "onclick"}, tomenu);
    menu.events.Edit(1) = Event({.event = "onkey", .n1 = 2}, tomenu);

    // The rooms come after the shared objects they place.
    build::MenuRoom(w);
    build::Garden(w);
    build::Hall(w);
    build::Cellar(w);

    w.Pictures("inv.dxg", {PanelPicture()});
    w.Pictures("dlg.dxg", {DialogPicture()});
    w.Pictures("saving.dxg", {SavingPicture()});
    w.Pictures("cursors\\arrow\\sprite.dxg", {ArrowCursor()});
    w.Pictures("cursors\\hand\\sprite.dxg", {HandCursor()});
    w.Pictures("cursors\\exit\\sprite.dxg", {ExitCursor()});
    w.Pictures("cursors\\exitleft\\sprite.dxg", {LeftExitCursor()});
    Sounds(w, "sounds.dxw",
           {
               {"pickup", {{880, 0.06}, {1320, 0.08}}},
               {"drop", {{660, 0.06}, {440, 0.08}}},
               {"transmute", {{523, 0.08}, {659, 0.08}, {784, 0.08}, {1046, 0.15}}},
           });
    // Each piece ends with its last note, held to the end of the bar: the music loops from there
    // without a rest.
    const std::vector<Note> theme = {{67, 2}, {72, 2}, {76, 2}, {79, 4}, {76, 2}, {72, 2}, {74, 4},
                                     {0, 2},  {71, 2}, {74, 2}, {77, 4}, {76, 2}, {72, 10}};
    const std::vector<Note> garden = {{60, 2}, {64, 2}, {67, 2}, {64, 2}, {65, 2}, {69, 2}, {72, 4},
                                      {71, 2}, {67, 2}, {64, 2}, {62, 2}, {60, 12}};
    const std::vector<Note> cellar = {{57, 4}, {60, 4}, {64, 4}, {63, 4}, {57, 4}, {56, 12}};
    // The file names are those listed in the music table below.
    w.package().SaveBytes(ComposeMidi(theme, 48, 90), "music\\theme.mid");
    w.package().SaveBytes(ComposeMidi(garden, 0, 110), "music\\garden.mid");
    w.package().SaveBytes(ComposeMidi(cellar, 19, 70), "music\\cellar.mid");

    const tprefsrec& prefs = DemoPrefs();

    tinvrec inv;
    inv.invx = 0;
    // The panel starts at row 400, right below the 400-row rooms.
    inv.invy = 400;
    inv.healthx = 590;
    inv.healthy = 410;
    inv.strengthx = 530;
    inv.strengthy = 440;
    inv.defensex = 570;
    inv.defensey = 440;
    inv.luckx = 610;
    inv.lucky = 440;
    inv.captionx = 520;
    inv.captiony = 458;
    inv.showstats = inv.showcaption = true;
    // Each cell matches a frame in PanelPicture: left 150 + 60i, top 411 (panel row 11 plus 400),
    // 55 wide like kCellSize.
    for (int i = 0; i < 6; ++i) {
        tshellrec& cell = inv.shells[i];
        cell.left = 150 + i * 60;
        cell.top = 411;
        cell.right = cell.left + 55;
        cell.bottom = 466;
        cell.used = true;
    }
    // The panel buttons, 37 rows apart at x 70.
    inv.objects[0] = {"savebtn", 70, 422, 0, 100};
    inv.objects[1] = {"menubtn", 70, 459, 0, 100};

    // Each hotspot is the point drawn as the cursor's tip in art.cpp.
    std::vector<tcursorrec> cursors = {{"arrow", 0, 0, 0, 0},
                                       {"hand", 8, 0, 0, 0},
                                       {"exit", 19, 10, 0, 0},
                                       {"exitleft", 0, 10, 0, 0}};
    // Padded with default records to kCursorSlots entries.
    cursors.resize(kCursorSlots);
    // The hall reuses the garden's tune.
    std::vector<tmusicrec> musics = {{"menumusic", "theme.mid"},
                                     {"gardenmusic", "garden.mid"},
                                     {"hallmusic", "garden.mid"},
                                     {"cellarmusic", "cellar.mid"}};
    musics.resize(kMusicSlots);
    // Finish comes last, after every picture, sound and music file is stored.
    w.Finish(prefs, inv, cursors, musics);
}

}  // namespace ondrel::demo
