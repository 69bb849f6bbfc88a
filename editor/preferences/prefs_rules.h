#pragma once

// What the "Global preferences" dialog shows of the preferences record and how its OK stores the
// controls back: the controls as plain values, free of widgets.

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "ondrel/wave_set.h"
#include "project/project.h"

namespace ondrel::editor {

// The resolution items in their order, with the size each one stores.
struct Resolution {
    const char* text;
    int width, height;
};
inline constexpr std::array<Resolution, 3> kResolutions = {
    {{"640x480", 640, 480}, {"800x600", 800, 600}, {"1024x768", 1024, 768}}};

// `menuroom` when the game starts a new game at once.
inline constexpr const char* kStartNewGame = "<none>";

inline constexpr int kMaxVolumePosition = 10;

// The names that the choosers offer, each in slot order.
struct PrefsChoices {
    std::vector<std::string> characters, rooms, cursors, musics;
};
PrefsChoices ChoicesOf(const Project& project);

// The controls of the dialog. A chooser holds its selected name, empty when nothing is selected.
struct PrefsPage {
    std::string caption;
    int resolution = -1;  // item of kResolutions; -1 when none is selected
    bool fullscreen = false, music = false, cometopickup = false, showhints = false;
    bool showzonecaptions = false, quickmove = false, speak = false;
    std::string messages;  // one message per line
    std::string mainchar;
    bool startnewgame = true;  // "Start new game" rather than "Go to Menu or Cinematic"
    std::string menuroom, defcursor, handcursor, fightmusic;
    int musicvolume = 0, extravolume = 0;  // slider positions
    bool dlgimage = false;                 // "Use image on background"
    bool operator==(const PrefsPage&) const = default;
};

// The controls as the dialog fills them on opening. A name that the chooser does not offer
// leaves it with nothing selected.
PrefsPage LoadPrefsPage(const tprefsrec& prefs, const PrefsChoices& choices);

// A value that the record cannot hold; `page` is the page that shows it (0 "General",
// 1 "Messages").
class PageRefused : public std::runtime_error {
  public:
    PageRefused(int page, const std::string& message) : std::runtime_error(message), page(page) {}
    const int page;
};

// `record` with every field the dialog owns set from the page; the other fields stay. Throws
// PageRefused, changing nothing, when the caption or a message is longer than the record holds
// or the message box holds more than ten lines: nothing is cut or dropped silently.
tprefsrec StorePrefsPage(const PrefsPage& page, tprefsrec record);

// The resolution item of a stored width, or -1.
int ResolutionItem(int width);

// The lines of the message box; a final line break ends the last line rather than starting one.
std::vector<std::string> MessageLines(const std::string& text);

// A picture of `width` × `height` scaled with its proportions kept, up or down, so that it fills
// a box of `boxwidth` × `boxheight` along one side; never below one pixel.
struct FittedSize {
    int width = 0, height = 0;
    bool operator==(const FittedSize&) const = default;
};
FittedSize FitProportionally(int width, int height, int boxwidth, int boxheight);

// The game sounds as the "Sounds" list names them, in the order of the game's sound set.
inline constexpr std::array<const char*, 3> kGameSoundItems = {"On pick up item", "On drop item",
                                                               "On transmute item"};

// Sound `index` of the set; a set too short for it is first filled up with empty sounds.
WaveItem& SoundAt(WaveSet& sounds, int index);

}  // namespace ondrel::editor
