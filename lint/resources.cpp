/*
 * Checks every entry of the game package. Picture sets are decoded as the player decodes them, and
 * sound sets and music are loaded through the audio probe. Files in item folders that nothing
 * names are reported as unused. Each finding is tied to the item whose window shows the entry,
 * worked out from the entry's path. The named set is built once, from the collected references
 * plus changebg actions in kActual rooms and each object's sound set.
 */
#include <filesystem>

#include "lint/checks.h"
#include "ondrel/package.h"
#include "ondrel/picture_bounds.h"
#include "ondrel/png_image.h"
#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

bool EndsWith(const std::string& text, std::string_view end) {
    // The length guard keeps the subtraction from wrapping when text is shorter than end.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& text, std::string_view start) {
    // compare clamps its count to the text's length, so a shorter text simply compares unequal.
    return text.compare(0, start.size(), start) == 0;
}

// The item whose window shows an entry: the object, room or cursor whose folder holds it, the
// music entry naming the file, the inventory for its panel picture, the preferences for the
// other pictures and sounds of the whole game.
void PlaceEntry(const GameView& game, const std::string& entry, Finding& f) {
    using editor::ItemKind;
    const std::pair<std::string_view, ItemKind> folders[] = {{"objects\\", ItemKind::Object},
                                                             {"rooms\\", ItemKind::Room},
                                                             {"cursors\\", ItemKind::Cursor}};
    // The first matching folder wins. Example: "objects\door\open.dxg" gives Object door; with no
    // further backslash the whole rest is the name.
    for (const auto& [top, kind] : folders) {
        if (!StartsWith(entry, top)) continue;
        std::string rest = entry.substr(top.size());
        std::string name = rest.substr(0, rest.find('\\'));
        f.item = kind;
        f.itemname = name;
        return;
    }
    if (StartsWith(entry, "music\\")) {
        // 6 skips the "music\" prefix.
        const std::string file = entry.substr(6);
        for (const tmusicrec& music : game.project().musics.stored_slots())
            if (!music.name.empty() && music.filename == file) {
                f.item = ItemKind::Music;
                f.itemname = music.name;
                return;
            }
        // A music file that no music record names leaves the finding without an item.
        return;
    }
    // Any other entry keeps no item.
    if (entry == "inv.dxg") f.item = ItemKind::Inventory;
    if (entry == "dlg.dxg" || entry == "saving.dxg" || entry == "sounds.dxw")
        f.item = ItemKind::Preferences;
}

Finding EntryFinding(const GameView& game, Severity severity, const char* kind,
                     const std::string& entry, std::string message) {
    // The finding starts with no item; PlaceEntry fills it in when it can tell.
    Finding f{severity, kind, "entry \"" + entry + "\"", std::move(message), std::nullopt, ""};
    PlaceEntry(game, entry, f);
    return f;
}

bool IsWalkMask(const GameView& game, const std::string& entry) {
    // A walk mask is recognised by its full path in the room's folder.
    for (const troomrec& room : game.project().rooms.stored_slots())
        if (!room.name.empty() && !room.walkmask.empty() &&
            entry == "rooms\\" + room.name + "\\" + room.walkmask)
            return true;
    return false;
}

// Decodes the set as the player does; the reason it would refuse it, or nullopt.
std::optional<std::string> PictureProblem(const GameView& game, const std::string& entry) {
    try {
        const PictureSet set = game.project().package->LoadPictures(entry);
        // Every step reports a problem by throwing. The first throw ends the check, and its
        // message becomes the reason.
        CheckSetPixels(set, entry);
        for (const PictureItem& item : set.items)
            DecodePng(item.png, PictureWhat(entry, item));
        // For a walk mask only the first picture is also decoded raw.
        if (!set.items.empty() && IsWalkMask(game, entry))
            DecodePngRaw(set.items.front().png, entry);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void CheckWaves(const GameView& game, const std::string& entry, AudioProbe& audio,
                std::vector<Finding>& out) {
    WaveSet set;
    try {
        // A set that cannot be read gives a single finding and no per-sound checks.
        set = game.project().package->LoadWaves(entry);
    } catch (const std::exception& e) {
        out.push_back(EntryFinding(game, Severity::Error, "bad-wave", entry, e.what()));
        return;
    }
    for (const WaveItem& item : set.items)
        if (auto error = audio.WaveError(item.wav))
            out.push_back(EntryFinding(game, Severity::Error, "bad-wave", entry,
                                       "sound \"" + item.name + "\" does not load: " + *error));
}

// Music is opened from a file, as the player opens it after extracting it.
void CheckMusic(const GameView& game, const std::string& entry, AudioProbe& audio,
                std::vector<Finding>& out) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(GetTempFolder()) / "lint-music";
    std::optional<std::string> error;
    try {
        fs::create_directories(folder);
        // Only this one entry is extracted into the scratch folder.
        auto written = game.project().package->ExtractEntries({entry}, folder);
        if (written.empty())
            error = "it cannot be extracted";
        else
            error = audio.MusicError((folder / written.front()).string());
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::error_code ec;
    // The folder is removed whatever happened; with the error_code overload a failure here does
    // not throw.
    fs::remove_all(folder, ec);
    if (error)
        out.push_back(EntryFinding(game, Severity::Error, "bad-music", entry,
                                   "the player cannot open it: " + *error));
}

// Entries that records and actions name, and the ones every game has.
std::set<std::string> NamedEntries(const GameView& game, const std::vector<NameRef>& refs) {
    std::set<std::string> named;
    for (const NameRef& ref : refs) {
        // A sprite entry is its scope plus its name, such as "objects\door\" plus "open.dxg"; a
        // music file sits under "music\".
        if (ref.kind == RefKind::Sprite) named.insert(ref.scope + ref.name);
        if (ref.kind == RefKind::MusicFile) named.insert("music\\" + ref.name);
    }
    // A background changed in "<actual>" room is a file of every room the script can run in.
    game.ForEachAction([&](const tobjrec& owner, int, int, const tactionrec& a) {
        if (a.command != "changebg" || a.str1 != words::kActual) return;
        // The background file counts as named in every room where the owner's script can run.
        for (const std::string& room : game.RoomsOf(owner.name))
            named.insert("rooms\\" + room + "\\" + a.str2);
    });
    for (const tobjrec& obj : game.project().objects.stored_slots())
        if (!obj.name.empty()) named.insert("objects\\" + obj.name + "\\waves.dxw");
    return named;
}

bool InItemFolder(const std::string& entry) {
    // Only entries in these folders can be reported as unused; top-level files never are.
    return StartsWith(entry, "objects\\") || StartsWith(entry, "rooms\\") ||
           StartsWith(entry, "cursors\\") || StartsWith(entry, "music\\");
}

}  // namespace

void CheckResources(const GameView& game, const std::vector<NameRef>& refs, AudioProbe& audio,
                    std::vector<Finding>& out) {
    const std::set<std::string> named = NamedEntries(game, refs);
    for (const std::string& entry : game.entries()) {
        // Folder entries carry no data and are skipped by every check.
        if (EndsWith(entry, "\\")) continue;  // a folder entry
        if (EndsWith(entry, ".dxg")) {
            if (auto error = PictureProblem(game, entry))
                out.push_back(EntryFinding(game, Severity::Error, "bad-picture", entry, *error));
        } else if (EndsWith(entry, ".dxw")) {
            CheckWaves(game, entry, audio, out);
        } else if (StartsWith(entry, "music\\")) {
            CheckMusic(game, entry, audio, out);
        }
        // One entry can get both a load error and an unused-file finding.
        if (InItemFolder(entry) && !named.count(entry))
            out.push_back(EntryFinding(game, Severity::Info, "unused-file", entry,
                                       "no record or action names it"));
    }
}

}  // namespace ondrel::lint
