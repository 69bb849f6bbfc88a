/*
 * Renames an item (object, room, cursor, music, path or picture set), optionally together with
 * every field in the project that names it. The result is staged record copies; the project itself
 * is only read. References come from the shared collector. PlacesNaming lists those outside the
 * item's own record. RenameRecords rewrites matching fields in copies of the preferences,
 * inventory, rooms and objects, then sets the new name on the item's staged record. Edits the
 * caller has already staged are taken in and rewritten on top.
 */
#include "lint/rename_everywhere.h"

#include <algorithm>

#include "lint/references.h"

namespace ondrel::lint {

namespace {

using editor::ItemRename;
using editor::RenameKind;

// Whether the reference names the renamed item. A path is known by its room, a picture set by
// its folder.
bool Names(const editor::Project& project, const ItemRename& rename, const NameRef& ref) {
    // Only written references can be rewritten; derived ones such as a resolved kSelf never match.
    if (!ref.written || ref.name != rename.oldname) return false;
    switch (rename.kind) {
        case RenameKind::Object: return ref.kind == RefKind::Object;
        case RenameKind::Room: return ref.kind == RefKind::Room;
        case RenameKind::Cursor: return ref.kind == RefKind::Cursor;
        case RenameKind::Music: return ref.kind == RefKind::Music;
        case RenameKind::Path:
            // A path matches through the name of the room in rename.slot; a negative slot matches
            // nothing.
            return ref.kind == RefKind::Path && rename.slot >= 0 &&
                   ref.scope == project.rooms[rename.slot].name;
        case RenameKind::PictureSet:
            // A picture set matches by folder. Example: folder "objects\door\" matches every
            // sprite scoped there, whatever its field.
            return ref.kind == RefKind::Sprite && ref.scope == rename.folder;
    }
    return false;
}

// The record the item is part of; the names in it always follow the item.
struct Own {
    // Empty when the item belongs to no record, as with a folder that cannot be parsed.
    std::optional<editor::ItemKind> kind;
    int slot = -1;
    std::string name;
};

Own OwnRecord(const editor::Project& project, const ItemRename& rename) {
    using editor::ItemKind;
    switch (rename.kind) {
        case RenameKind::Object: return {ItemKind::Object, rename.slot, rename.oldname};
        case RenameKind::Room: return {ItemKind::Room, rename.slot, rename.oldname};
        case RenameKind::Cursor: return {ItemKind::Cursor, rename.slot, rename.oldname};
        case RenameKind::Music: return {ItemKind::Music, rename.slot, rename.oldname};
        case RenameKind::Path:
            return {ItemKind::Room, rename.slot, project.rooms[rename.slot].name};
        case RenameKind::PictureSet: {
            // "objects\NAME\" or "rooms\NAME\": the object or room whose folder holds it.
            const std::size_t cut = rename.folder.find('\\');
            // The folder needs a backslash and must end in one; anything else has no owner.
            if (cut == std::string::npos || !rename.folder.ends_with('\\')) return {};
            const std::string top = rename.folder.substr(0, cut);
            // Example: "objects\door\" has cut 7 and size 13, so substr(8, 4) gives "door".
            const std::string name = rename.folder.substr(cut + 1, rename.folder.size() - cut - 2);
            if (top == "objects")
                return {ItemKind::Object, editor::FindSlot(project.objects, name), name};
            if (top == "rooms") return {ItemKind::Room, editor::FindSlot(project.rooms, name), name};
            return {};
        }
    }
    return {};
}

bool InOwnRecord(const Own& own, const NameRef& ref) {
    // An empty kind excludes nothing.
    return own.kind && ref.item == own.kind && ref.itemname == own.name;
}

// The record as the step leaves it, from the edits or else the project.
template <class R, std::size_t N>
R& Staged(std::map<int, R>& edits, const Slots<R, N>& table, int slot) {
    // The first touch copies the project slot into the edits; later touches reuse that copy, so
    // earlier rewrites persist.
    auto found = edits.find(slot);
    if (found == edits.end()) found = edits.emplace(slot, table[slot]).first;
    return found->second;
}

class Renamer {
  public:
    // Only references are kept, so the project and the rename must outlive the renamer.
    Renamer(const editor::Project& project, const ItemRename& rename)
        : project_(project), rename_(rename) {}

    // Renames the fields of `record` that name the item; whether any did.
    template <class R>
    bool Rewrite(R& record) const {
        bool changed = false;
        // NameFields points into record itself, so assigning through a field edits that record.
        for (NameField& place : NameFields(record)) {
            if (!Names(project_, rename_, place.ref)) continue;
            *place.field = rename_.newname;
            changed = true;
        }
        return changed;
    }

    // The slot's record, the staged one where there is one; kept when renamed or staged.
    template <class R, std::size_t N>
    void RewriteSlot(std::map<int, R>& out, const Slots<R, N>& table, int slot) const {
        // A staged record is rewritten in place and stays staged even when nothing in it matches.
        if (auto staged = out.find(slot); staged != out.end()) {
            Rewrite(staged->second);
            return;
        }
        // Negative slots and empty slots are ignored.
        if (slot < 0 || table[slot].name.empty()) return;
        R copy = table[slot];
        // The copy is kept only if something changed, so untouched records are never staged.
        if (Rewrite(copy)) out.emplace(slot, std::move(copy));
    }

    // Past the stored slots and the staged ones every slot is blank: nothing to rename there.
    template <class R, std::size_t N>
    void RewriteTable(std::map<int, R>& out, const Slots<R, N>& table) const {
        // Example: with 5 stored slots and a staged slot 7, end is 8. Slots 5 and 6 are empty and
        // skipped, and slot 7 is rewritten in its staged copy.
        const int end =
            std::max(static_cast<int>(table.stored()), out.empty() ? 0 : out.rbegin()->first + 1);
        for (int slot = 0; slot < end; ++slot) RewriteSlot(out, table, slot);
    }

    template <class R>
    void RewriteOne(std::optional<R>& out, const R& record) const {
        if (out) {
            Rewrite(*out);
            return;
        }
        R copy = record;
        // As with slots, a fresh copy is kept only when a field in it changed.
        if (Rewrite(copy)) out = std::move(copy);
    }

  private:
    const editor::Project& project_;
    const ItemRename& rename_;
};

}  // namespace

std::vector<std::string> PlacesNaming(const editor::Project& project, const ItemRename& rename) {
    GameView game(project);
    std::vector<std::string> lines;
    const Own own = OwnRecord(project, rename);
    for (const NameRef& ref : CollectReferences(game))
        if (Names(project, rename, ref) && !InOwnRecord(own, ref))
            lines.push_back(ref.where + ": " + ref.what);
    return lines;
}

editor::ChangedRecords RenameRecords(const editor::Project& project, const ItemRename& rename,
                                     bool everywhere, editor::ChangedRecords edits) {
    editor::ChangedRecords out = std::move(edits);
    const Renamer renamer(project, rename);
    // Without everywhere only the item's own record is rewritten. Cursor and music items have no
    // such object or room, so for them only the name changes.
    if (everywhere) {
        renamer.RewriteOne(out.prefs, project.prefs);
        renamer.RewriteOne(out.inventory, project.inventory);
        renamer.RewriteTable(out.rooms, project.rooms);
        renamer.RewriteTable(out.objects, project.objects);
    } else if (const Own own = OwnRecord(project, rename); own.kind == editor::ItemKind::Object) {
        renamer.RewriteSlot(out.objects, project.objects, own.slot);
    } else if (own.kind == editor::ItemKind::Room) {
        renamer.RewriteSlot(out.rooms, project.rooms, own.slot);
    }
    // The item's own name field is not among the collected fields, so it is set here on a staged
    // copy. An existing staged copy is reused.
    const int slot = rename.slot;
    switch (rename.kind) {
        case RenameKind::Object:
            Staged(out.objects, project.objects, slot).name = rename.newname;
            break;
        case RenameKind::Room: Staged(out.rooms, project.rooms, slot).name = rename.newname; break;
        case RenameKind::Cursor:
            Staged(out.cursors, project.cursors, slot).name = rename.newname;
            break;
        case RenameKind::Music:
            Staged(out.musics, project.musics, slot).name = rename.newname;
            break;
        case RenameKind::Path:
            // rename.path indexes the room's paths; the room comes from rename.slot.
            Staged(out.rooms, project.rooms, slot).paths[rename.path].name = rename.newname;
            break;
        // A picture set has no name field here; only the references to it change.
        case RenameKind::PictureSet: break;
    }
    return out;
}

}  // namespace ondrel::lint
