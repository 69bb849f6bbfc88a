// Commands on saved-game slots: saving, loading, the thumbnail to save and a slot's picture.

#include <iostream>

#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "rules/drawing/thumbnail.h"
#include "script/interpreter/command_support.h"
#include "script/interpreter/command_table.h"

namespace ondrel::engine {

namespace {

// The slot number comes from num1; saving and loading themselves are GameFlow's.
Flow SaveGameCommand(EngineState& s, GameFlow& flow, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    flow.SaveGame(s, a.num1);
    return Flow::kGoOn;
}

Flow LoadGameCommand(EngineState& s, GameFlow& flow, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    flow.LoadGame(s, a.num1);
    return Flow::kGoOn;
}

// Samples the current screen into a num1 x num2 thumbnail kept in s.thumbnail; an empty sample
// leaves the previous thumbnail in place.
Flow SaveLastScreen(EngineState& s, GameFlow&, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    Image thumb = SampleThumbnail(s.platform->ReadPixels(), s.width(), s.height(), a.num1, a.num2);
    if (thumb.pixels.empty()) {
        std::cerr << "engine: savelastgs: no thumbnail of " << a.num1 << " x " << a.num2 << "\n";
        return Flow::kGoOn;
    }
    s.thumbnail = std::move(thumb);
    return Flow::kGoOn;
}

// The slot's screenshot, its first picture opaque; empty for a slot without one.
PictureList SlotScreenshot(EngineState& s, const std::filesystem::path& file) {
    PictureSet set = Package(file).LoadPictures("screenshot.dxg");
    if (!set.items.empty()) set.items.front().transparent = false;
    PictureList list;
    for (const PictureItem& item : set.items)
        list.push_back(MakePicture(*s.platform, item, file.string() + ": screenshot.dxg"));
    return list;
}

// Puts slot num1's screenshot into the sprite slot of the instance str1 names in the current room;
// a missing slot file or instance changes nothing.
Flow SetSlotSprite(EngineState& s, GameFlow& flow, int slot, int pos) {
    const tactionrec a = TakeAction(s, slot, pos);
    const std::filesystem::path file = flow.SlotPath(s, a.num1);
    std::error_code ec;
    // The error_code form keeps an unreadable path from throwing; it counts as no file.
    if (!std::filesystem::is_regular_file(file, ec)) return Flow::kGoOn;
    const std::optional<Target> t = FindInCurrentRoom(s, a.str1);
    if (!t) return Flow::kGoOn;
    PictureList pictures;
    try {
        pictures = SlotScreenshot(s, file);
    } catch (const std::runtime_error& e) {  // a damaged slot leaves the sprite as it was
        std::cerr << "engine: setslotspr: " << e.what() << "\n";
        return Flow::kGoOn;
    }
    // spritesets is grown to reach the instance's index; the sets below it are kept.
    if (static_cast<std::size_t>(t->index) >= s.spritesets.size())
        s.spritesets.resize(t->index + 1);
    s.spritesets[t->index][kSpriteSlot] = std::move(pictures);
    return Flow::kGoOn;
}

// The script words for these commands and their handlers, handed out by SlotCommands.
constexpr CommandEntry kCommands[] = {
    {"savegame", SaveGameCommand},
    {"loadgame", LoadGameCommand},
    {"savelastgs", SaveLastScreen},
    {"setslotspr", SetSlotSprite},
};

}  // namespace

std::span<const CommandEntry> SlotCommands() {
    return kCommands;
}

}  // namespace ondrel::engine
