#pragma once

// The player's run-time model: rooms with their object instances, the main character, and every
// value the frame loop, the walk and later the interpreter read and change. One EngineState holds
// all of it; the services it talks through (platform, extensions, package) are referenced here.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ondrel/keyvalue.h"
#include "ondrel/package.h"
#include "ondrel/records.h"
#include "ondrel/wave_set.h"
#include "platform/platform.h"
#include "state/pictures.h"
#include "state/rect.h"

namespace ondrel::engine {

class Extensions;

inline constexpr int kEventSlots = 20;
inline constexpr int kRainDrops = 100;
inline constexpr int kTimerRows = 30;
inline constexpr int kTimersPerRow = 10;
inline constexpr int kCells = 30;
inline constexpr int kHeldSubjectCursor = 29;  // cursor slot that carries a held subject's hotspot
inline constexpr int kNoMainRecord = 1000;
inline constexpr int kFirstSpriteSets = 41;  // main character, 10 panel objects, 30 room objects
inline constexpr uint32_t kScriptStepMs = 25;

struct troom {
    std::string name, caption, background, walkmask, music, weather;
    int32_t miny = 0, maxy = 0, minsize = 0, maxsize = 0;
    std::vector<tobjrec> objects;  // element 0 is the main-character slot
    bool gameroom = false, showcursor = false;
    std::array<tzonerec, 10> zones{};
    std::array<tpathrec, 10> paths{};
};

struct thero {
    std::string walkdir;
    int32_t walktox = 0, walktoy = 0;
    int32_t hp = 100, strength = 0, defense = 0, luck = 0;
    int32_t mainrec = kNoMainRecord;
    bool walking = false;
};

// Slots of a sprite set; slot 0 is unused.
enum SpriteSlot {
    kDropSlot = 1,
    kInvSlot = 2,
    kSpriteSlot = 3,
    kWalkLeftSlot = 4,
    kWalkRightSlot = 5,
    kWalkUpSlot = 6,
    kWalkDownSlot = 7,
    kStandLeftSlot = 8,
    kStandRightSlot = 9,
    kStandUpSlot = 10,
    kStandDownSlot = 11,
    kExtMaskSlot = 12,
    kSpriteSlots = 13
};
using SpriteSet = std::array<PictureList, kSpriteSlots>;

struct PathPoint {
    int32_t step = 0, x = 0, y = 0;
};

struct RainDrop {
    int32_t x = 0, y = 0, speed = 0;
};

struct TimerSlot {
    int32_t interval = -1, count = 0;
};

// Every message box shown, and every sound played, for dumps and tests.
struct ShownMessage {
    std::string caption, text;
};
struct PlayedSound {
    int64_t frame = 0;
    std::string set, name;
};

struct EngineState {
    // Services.
    Platform* platform = nullptr;
    Extensions* extensions = nullptr;
    std::unique_ptr<Package> package;

    // Fixed tables from the package.
    tprefsrec prefs;
    std::vector<tobjrec> objrecs;  // the records objects.dat holds, in slot order
    std::vector<tcursorrec> cursors;
    std::vector<tmusicrec> musics;
    tinvrec inv;

    std::vector<troom> rooms;
    std::vector<std::string> roomlist;  // the debug view's room names, in loading order

    thero hero;
    int32_t curroom = 0;
    int32_t lastgameroom = -1;
    std::string startroom, holdingsubj, savedsubj;
    std::string curcursor = "#";
    int32_t curcursorrec = 0, cursorframe = 0, cursortick = 0;
    std::string roomcaption;
    int32_t langindex = 0;
    bool gameloaded = false, loadingstarted = false, dialogshown = false;
    bool frozen = false, fadedout = false;
    std::string freezemode;
    int32_t hovered = -1;
    int32_t mousex = 0, mousey = 0;
    bool fullscreenon = false;
    bool exitrequested = false;

    // Inventory cells and panel.
    std::array<std::string, kCells> cellnames{};
    std::array<Picture, kCells> cellpics{};
    std::vector<Picture> panelpicture;  // first picture of inv.dxg, when there is one

    std::array<RainDrop, kRainDrops> raindrops{};
    std::array<std::array<TimerSlot, kTimersPerRow>, kTimerRows> timers{};
    Image thumbnail;
    std::vector<uint32_t> fadebuf;  // one 0xRRGGBB per surface pixel
    std::string tempfolder;
    std::filesystem::path savesfolder;
    std::array<teventrec, kEventSlots> eventqueue{};

    // Walk state.
    int32_t walker = 0;
    std::vector<PathPoint> pathpoints;
    int32_t pathlen = 0, pathpos = 0;
    std::vector<uint32_t> searchgrid;  // scratch of the path search
    std::vector<uint32_t> searchqueue;

    // Pictures of the current room and the window.
    std::vector<Picture> background;  // the room background, when the room has one
    PictureList cursorpics, headimagelist, dlgimagelist, savingimagelist;
    Image walkmask;  // raw values of the walk mask's first picture
    std::vector<SpriteSet> spritesets;

    WaveSet sounds;
    // The bytes of rooms.dat and inv.dat as loading read them: newgame builds from them again.
    std::vector<uint8_t> roomsfile, invfile;
    WaveSet objectsounds;  // the wave set of the object last played from
    Lines languagememo;

    // Frame loop.
    uint32_t lastscriptrun = 0;
    bool leftpressed = false, rightpressed = false;
    // Keys down and keys pressed anew in the polls since the last 25 ms step; each step sees them
    // once and forgets them.
    std::array<bool, kKeyCount> keys{};
    std::array<bool, kKeyCount> keypresses{};

    // Dialog (opened by scripts).
    Lines dialoglines;
    int32_t dlgresult = -1, dlgslot = 0, dlgposition = 0, dlgnoecho = 0;
    bool dlgecho = false;
    // Geometry of the dialog as last drawn; clicks are tested against it.
    int32_t dlgx = 0, dlgy = 0, dlgw = 0;
    Rect dlgbox, dlgclose;
    std::vector<Rect> dlgoptions;

    // Debug view.
    bool debugshown = false;
    Lines debuglines;

    FontId tahoma = 0, lucida = 0;

    // The one random source of the game; seeded once.
    std::mt19937 rng;

    std::vector<ShownMessage> messages;
    std::vector<PlayedSound> playedsounds;
    std::string musicfile;           // file name of the music playing, empty when none
    std::set<std::string> reported;  // problems already written to stderr
    int64_t framecount = 0;

    int width() const { return prefs.width; }
    int height() const { return prefs.height; }
    troom& room() { return rooms[curroom]; }
    const troom& room() const { return rooms[curroom]; }
};

// A uniform draw in [0, n); n > 0.
int RandomBelow(EngineState& s, int n);

// Index of the LAST room named `name`; "<actual>" is the current room's name; -1 when none.
int FindRoom(const EngineState& s, const std::string& name);

// Index of the LAST object record named `name`, -1 when none.
int FindObjectRecord(const EngineState& s, const std::string& name);

// Shows a message box and keeps it for dumps.
void ShowMessage(EngineState& s, const std::string& caption, const std::string& text);

}  // namespace ondrel::engine
