/*
 * Converts between the preferences record and the widget-free PrefsPage values that the dialog
 * shows. ChoicesOf gathers the chooser names from the project's slot tables. LoadPrefsPage maps a
 * record to page values, and StorePrefsPage checks a page and writes it into a copy of the record.
 * A chooser name that is not on offer loads as empty, volumes travel as stored value / 100 and
 * slider position * 100, and the messages pass through one newline-separated string. SoundAt and
 * FitProportionally stand alone and serve the sounds list and the previews.
 */
#include "preferences/prefs_rules.h"

#include <algorithm>
#include <cstdint>

namespace ondrel::editor {

namespace {

// Slots whose name is empty are skipped, so a chooser lists only named records, in slot order.
template <class R, std::size_t N>
std::vector<std::string> NamesOf(const Slots<R, N>& slots) {
    std::vector<std::string> names;
    for (const auto& record : slots.stored_slots())
        if (!record.name.empty()) names.push_back(record.name);
    return names;
}

// `name` when the chooser offers it, else nothing selected.
std::string Offered(const std::string& name, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), name) != names.end() ? name : std::string();
}

// Maps a stored volume to a slider position: 550 gives 5, 1500 is clamped to 10 and a negative
// value to 0. The part below 100 is lost, so a stored 550 is written back as 500.
int Position(int stored) {
    return std::clamp(stored / 100, 0, kMaxVolumePosition);
}

}  // namespace

// An object is offered as a main character only when its kind is exactly "character" and its name
// is not empty.
PrefsChoices ChoicesOf(const Project& project) {
    PrefsChoices choices;
    for (const auto& object : project.objects.stored_slots())
        if (!object.name.empty() && object.kind == "character")
            choices.characters.push_back(object.name);
    choices.rooms = NamesOf(project.rooms);
    choices.cursors = NamesOf(project.cursors);
    choices.musics = NamesOf(project.musics);
    return choices;
}

// A linear search on width alone; height is not compared. A width that matches none of the items
// gives -1, which leaves the combo with nothing selected.
int ResolutionItem(int width) {
    for (int i = 0; i < static_cast<int>(kResolutions.size()); ++i)
        if (kResolutions[i].width == width) return i;
    return -1;
}

// "a\nb\n" yields {"a","b"} because start passes the end after the final break. "a\n\nb" yields
// {"a","","b"}, keeping the empty middle line. Empty text yields no lines at all.
std::vector<std::string> MessageLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

PrefsPage LoadPrefsPage(const tprefsrec& prefs, const PrefsChoices& choices) {
    PrefsPage page;
    page.caption = prefs.caption;
    page.resolution = ResolutionItem(prefs.width);
    page.fullscreen = prefs.fullscreen;
    page.music = prefs.music;
    page.cometopickup = prefs.cometopickup;
    page.showhints = prefs.showhints;
    page.showzonecaptions = prefs.showzonecaptions;
    page.quickmove = prefs.quickmove;
    page.speak = prefs.speak;
    // Empty stored messages are skipped, so gaps in the record close up in the box, and a later
    // store packs the messages from the first slot.
    for (const std::string& message : prefs.wrongmsgs) {
        if (message.empty()) continue;
        if (!page.messages.empty()) page.messages += '\n';
        page.messages += message;
    }
    page.mainchar = Offered(prefs.mainchar, choices.characters);
    // "Start new game" is detected from the marker in menuroom. The next line then leaves the room
    // chooser empty unless a room bears that same name.
    page.startnewgame = prefs.menuroom == kStartNewGame;
    page.menuroom = Offered(prefs.menuroom, choices.rooms);
    page.defcursor = Offered(prefs.defcursor, choices.cursors);
    page.handcursor = Offered(prefs.handcursor, choices.cursors);
    page.fightmusic = Offered(prefs.fightmusic, choices.musics);
    page.musicvolume = Position(prefs.musicvolume);
    page.extravolume = Position(prefs.extravolume);
    // Only the exact text "true" turns the checkbox on; any other stored text reads as off.
    page.dlgimage = prefs.dlgimage == "true";
    return page;
}

// The record is taken by value and every check runs before any field is assigned, so a throw
// leaves the caller's record as it was.
tprefsrec StorePrefsPage(const PrefsPage& page, tprefsrec record) {
    const std::string limit = std::to_string(kNameLen) + " bytes.";
    if (page.caption.size() > kNameLen)
        throw PageRefused(0, "The window caption is too long: it holds at most " + limit);
    const std::vector<std::string> lines = MessageLines(page.messages);
    const std::size_t room = record.wrongmsgs.size();
    // room is the fixed size of the message array, so the limit on lines follows the record type.
    if (lines.size() > room)
        throw PageRefused(1, "At most " + std::to_string(room) +
                                 " messages can be stored; the box holds " +
                                 std::to_string(lines.size()) + " lines.");
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() > kNameLen)
            throw PageRefused(1, "Message line " + std::to_string(i + 1) +
                                     " is too long: a message holds at most " + limit);

    record.caption = page.caption;
    // An out-of-range item, such as -1 from an unknown stored width, keeps the record's width and
    // height unchanged.
    if (page.resolution >= 0 && page.resolution < static_cast<int>(kResolutions.size())) {
        record.width = kResolutions[page.resolution].width;
        record.height = kResolutions[page.resolution].height;
    }
    record.fullscreen = page.fullscreen;
    record.music = page.music;
    record.cometopickup = page.cometopickup;
    record.showhints = page.showhints;
    record.showzonecaptions = page.showzonecaptions;
    record.quickmove = page.quickmove;
    record.speak = page.speak;
    // Every slot is cleared first, so storing fewer lines than before leaves no old messages
    // behind.
    record.wrongmsgs.fill(std::string());
    std::copy(lines.begin(), lines.end(), record.wrongmsgs.begin());
    record.mainchar = page.mainchar;
    record.defcursor = page.defcursor;
    record.handcursor = page.handcursor;
    // The marker replaces the chosen room whenever startnewgame is set.
    record.menuroom = page.startnewgame ? std::string(kStartNewGame) : page.menuroom;
    record.fightmusic = page.fightmusic;
    record.musicvolume = page.musicvolume * 100;
    record.extravolume = page.extravolume * 100;
    record.dlgimage = page.dlgimage ? "true" : "false";
    return record;
}

WaveItem& SoundAt(WaveSet& sounds, int index) {
    if (index < 0) throw std::out_of_range("no game sound " + std::to_string(index));
    // Growing the set here lets a caller address any non-negative index: index 2 on a set of one
    // item adds two empty WaveItems.
    if (static_cast<int>(sounds.items.size()) <= index) sounds.items.resize(index + 1);
    return sounds.items[index];
}

FittedSize FitProportionally(int width, int height, int boxwidth, int boxheight) {
    // Any dimension of zero or less gives a zero size.
    if (width <= 0 || height <= 0 || boxwidth <= 0 || boxheight <= 0) return {};
    // The side that meets the box first decides; products in 64 bits.
    const int64_t w = width, h = height;
    // Compares width/height with boxwidth/boxheight by cross-multiplying. For example, 400x100 in
    // a 200x200 box gives 400*200 = 80000 against 100*200 = 20000, so the width fills 200 and the
    // height is 100*200/400 = 50.
    if (w * boxheight >= h * boxwidth)
        return {boxwidth, static_cast<int>(std::max<int64_t>(1, h * boxwidth / w))};
    return {static_cast<int>(std::max<int64_t>(1, w * boxheight / h)), boxheight};
}

}  // namespace ondrel::editor
