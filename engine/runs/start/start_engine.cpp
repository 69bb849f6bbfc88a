/*
 * Brings a game from its package file to its first room in two calls that must run in order.
 * StartEngine checks the command line, opens the package, reads the preferences and opens the
 * window. BuildGame is called after the loading text is shown: it reads every table, room and
 * picture and enters the first room. Both fill one EngineState.
 */
#include "runs/start/start_engine.h"

#include "flow/rooms/change_room.h"
#include "flow/rooms/load_rooms.h"
#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "ondrel/start_values.h"
#include "rules/drawing/cursor.h"
#include "rules/languages/languages.h"
#include "rules/panels/load_inventory.h"
#include "rules/rooms/instance_sprites.h"
#include "runs/start/saves_folder.h"
#include "state/extensions.h"
#include "state/fatal.h"

namespace ondrel::engine {

namespace {

// Record files are decoded as they inflate; nothing else reads them, so they are neither written
// into the working folder nor held whole. A failure stops the player, so a half-read table is
// never used.
template <class R>
void ReadTableEntry(const EngineState& s, const char* entry, std::vector<R>& slots,
                    std::size_t count) {
    slots = ReadNewTable<R>(s.package->StreamEntry(entry), count, entry);
}

}  // namespace

void StartEngine(EngineState& s, const CommandLine& cl) {
    if (cl.game.empty()) throw FatalError("Missing parameter", kUsageText);
    // A missing path, or one naming a folder, is refused before anything is opened.
    if (!std::filesystem::is_regular_file(cl.game)) throw IoError(cl.game + ": no such file");
    // Files the run writes at its end are refused now rather than after the game was played.
    for (const std::string* out : {&cl.dumpstate, &cl.screenshot})
        if (!out->empty()) CheckTarget(*out);
    s.package = std::make_unique<Package>(cl.game);
    s.tempfolder = GetTempFolder();
    s.prefs = ReadFirstRecord<tprefsrec>(s.package->ReadEntry("prefs.dat"), "prefs.dat");
    // A problem found in the preferences stops the start before the window opens, with the
    // problem's text after the entry name.
    if (const std::optional<StartProblem> problem = FindStartProblem(s.prefs))
        throw FormatError("prefs.dat: " + problem->text);
    // The game's caption replaces the player's own; a game without one keeps the player's.
    s.platform->OpenWindow(s.prefs.caption.empty() ? kEngineCaption : s.prefs.caption, s.width(),
                           s.height());
    s.tahoma = s.platform->OpenFont("Tahoma", 12);
    s.lucida = s.platform->OpenFont("Lucida console", 12);
    s.curcursor = "#";
    SetCursor(s, s.prefs.defcursor);
    s.langindex = s.prefs.deflang;
    // fullscreenon holds what ToggleFullScreen returns, not the preference itself.
    if (s.prefs.fullscreen) s.fullscreenon = s.platform->ToggleFullScreen();
    // Click and hover handling return early while gameloaded is false, so input between the two
    // loading steps is ignored.
    s.gameloaded = false;
    s.loadingstarted = false;
}

void BuildGame(EngineState& s, const std::string& savesoverride, uint32_t now) {
    // One entry per pixel; the width is widened to size_t before the multiply, so 640 by 480 gives
    // 307200 entries without an int product.
    s.fadebuf.assign(static_cast<std::size_t>(s.width()) * s.height(), 0);
    s.thumbnail = Image{};
    s.platform->ShowSystemCursor(false);
    s.roomcaption.clear();

    // Needs the package path, so StartEngine must have run; a folder that cannot be created throws
    // FatalError here, before any table is read.
    s.savesfolder = PrepareSavesFolder(savesoverride, ExecutableFolder(), s.package->path());

    s.roomsfile = s.package->ReadEntry("rooms.dat");
    s.invfile = s.package->ReadEntry("inv.dat");
    std::filesystem::create_directories(s.tempfolder + "music");
    s.package->ExtractEntries({"music\\*.*"}, s.tempfolder + "music");

    ReadTableEntry(s, "music.dat", s.musics, kMusicSlots);
    ReadTableEntry(s, "cursors.dat", s.cursors, kCursorSlots);
    // Records are found by name, never by a slot past the file's last one.
    s.objrecs =
        ReadStoredRecords<tobjrec>(s.package->StreamEntry("objects.dat"), kObjectSlots, "objects.dat");
    // Each named record starts with its current hint equal to its stored one; unnamed slots stay
    // as read.
    for (tobjrec& rec : s.objrecs)
        if (!rec.name.empty()) rec.curhint = rec.hint;

    // The first record named like the preferences' main character becomes the hero's; with no name
    // set or no match, mainrec stays kNoMainRecord.
    s.hero.mainrec = kNoMainRecord;
    for (int i = 0; i < static_cast<int>(s.objrecs.size()) && !s.prefs.mainchar.empty(); ++i) {
        if (s.objrecs[i].name == s.prefs.mainchar) {
            s.hero.mainrec = i;
            break;
        }
    }

    LoadInventory(s);
    LoadRooms(s);
    s.spritesets.assign(kFirstSpriteSets, SpriteSet{});

    s.dlgimagelist.clear();
    if (s.prefs.dlgimage == "true")
        s.dlgimagelist = LoadPictureList(*s.platform, *s.package, "dlg.dxg");
    s.savingimagelist = LoadPictureList(*s.platform, *s.package, "saving.dxg");
    for (int c = 0; c < kCells; ++c) LoadCellPicture(s, c);

    s.holdingsubj.clear();
    s.hero.walking = false;
    s.hero.hp = 100;
    s.hero.strength = s.hero.defense = s.hero.luck = 0;
    s.dlgecho = false;
    s.eventqueue.fill(teventrec{});

    s.sounds = s.package->LoadWaves("sounds.dxw");
    s.languagememo = s.package->LoadStrings("languages.txt");

    // The script clock starts at `now`: a recorded run passes 0, a windowed run the platform's
    // ticks.
    s.lastscriptrun = now;

    // The start room must be known once the rooms are loaded; its instance 0 and every instance
    // shown on the panel get their sprites first.
    if (s.startroom.empty()) throw FatalError("No game startroom found", "");
    int start = FindRoom(s, s.startroom);
    LoadInstanceSprites(s, 0, start);
    for (int k = 0; k < static_cast<int>(s.rooms[start].objects.size()); ++k)
        if (s.rooms[start].objects[k].onpanel) LoadInstanceSprites(s, k, start);

    s.frozen = false;
    s.fadedout = false;

    const std::string& first = s.prefs.menuroom == "<none>" ? s.startroom : s.prefs.menuroom;
    s.lastgameroom = -1;
    int room = FindRoom(s, first);
    if (room < 0) throw FatalError("Error entering room", "Room not found");
    ChangeRoom(s, room);
    // Set last, so a throw anywhere above leaves the game marked as not loaded.
    s.gameloaded = true;
}

}  // namespace ondrel::engine
