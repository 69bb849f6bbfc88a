/*
 * Geometry checks that add warnings tied to rooms. CheckGeometry walks the named rooms and fetches
 * each background size and walk mask from the GameView for CheckRoom. CheckRoom looks at used
 * zones, named paths and the mask's dimensions, and skips whatever needs the background when its
 * size is unknown. CheckPanelCover builds the panel rectangle from the first picture of inv.dxg
 * and the inventory position. It then warns for each object placed in a game room whose on-screen
 * rectangle lies wholly inside that panel.
 */
#include "lint/checks.h"
#include "project/placement.h"
#include "project/room_gestures.h"

namespace ondrel::lint {

namespace {

std::string Point(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool Inside(int32_t x, int32_t y, const PngSize& size) {
    // The bounds are half-open: in a 640 x 480 background x runs from 0 to 639, so the point (640,
    // 0) is outside.
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

void CheckRoom(const troomrec& room, const std::optional<PngSize>& size,
               const std::optional<Image>& mask, std::vector<Finding>& out) {
    auto add = [&](const char* kind, const std::string& where, std::string message) {
        out.push_back(Finding{Severity::Warning, kind, where, std::move(message),
                              editor::ItemKind::Room, room.name});
    };
    const std::string here = RoomWhere(room.name);
    // This is empty when the size is unknown; the messages that print it are built only after a
    // size check, except the template branch, which already requires a size.
    const std::string bounds =
        size ? std::to_string(size->width) + " x " + std::to_string(size->height) : "";
    // The "Std right" template sits at the right edge of an 800-pixel room, whatever the
    // room's size.
    const std::optional<editor::ZoneTemplate> right = editor::FindZoneTemplate("Std right");
    // The branches are ordered and exclusive. A zone equal to the template is reported only as
    // zone-template, and an inverted zone is never also tested for lying outside.
    for (int i = 0; i < static_cast<int>(room.zones.size()); ++i) {
        const tzonerec& z = room.zones[i];
        if (!z.used) continue;
        const std::string where = here + " zone " + std::to_string(i);
        // This needs a background narrower than 800 and all four edges equal to the template's: a
        // 640-wide room with such a zone warns, an 800-wide one does not.
        if (size && size->width < 800 && right && z.left == right->left && z.top == right->top &&
            z.right == right->right && z.bottom == right->bottom) {
            add("zone-template", where,
                "it is the \"Std right\" template " + Point(z.left, z.top) + " to " +
                    Point(z.right, z.bottom) + ", made for rooms 800 wide; the background is " +
                    bounds);
        } else if (z.left > z.right || z.top > z.bottom) {
            add("zone-inverted", where,
                "its corners " + Point(z.left, z.top) + " and " + Point(z.right, z.bottom) +
                    " enclose nothing that can be clicked");
        } else if (size && (z.right < 0 || z.bottom < 0 || z.left >= size->width ||
                            z.top >= size->height)) {
            add("zone-outside", where, "it lies wholly outside the background (" + bounds + ")");
        }
    }
    if (size) {
        for (int i = 0; i < static_cast<int>(room.paths.size()); ++i) {
            const tpathrec& p = room.paths[i];
            if (p.name.empty()) continue;
            // The two ends are checked separately, so a path with both ends outside gives two
            // findings.
            for (const auto& [x, y, end] :
                 {std::tuple{p.startx, p.starty, "start"}, std::tuple{p.endx, p.endy, "end"}})
                if (!Inside(x, y, *size))
                    add("path-outside", here + " path \"" + p.name + "\"",
                        std::string("its ") + end + " " + Point(x, y) +
                            " lies outside the background (" + bounds + ")");
        }
    }
    // This needs both pictures decoded, and any difference in width or height warns.
    if (size && mask && (mask->width != size->width || mask->height != size->height))
        add("walkmask-size", here,
            "the walk mask is " + std::to_string(mask->width) + " x " +
                std::to_string(mask->height) + ", the background " + bounds);
}

}  // namespace

void CheckGeometry(const GameView& game, std::vector<Finding>& out) {
    for (const troomrec& room : game.project().rooms)
        if (!room.name.empty())
            CheckRoom(room, game.BackgroundSize(room), game.WalkMask(room), out);
}

// The inventory panel is drawn over game rooms, so an object drawn wholly where it lies cannot
// be seen or clicked in play.
void CheckPanelCover(const GameView& game, std::vector<Finding>& out) {
    const editor::Project& project = game.project();
    const tinvrec& inv = project.inventory;
    // Without a decodable panel picture, nothing is checked.
    const std::optional<PngSize> panel = game.FirstPictureSize("inv.dxg");
    if (!panel) return;
    // The edges are inclusive, hence the -1: a 640 x 100 panel at (0, 380) covers (0, 380) to
    // (639, 479).
    const editor::PlacedRect cover{inv.invx, inv.invy, inv.invx + panel->width - 1,
                                   inv.invy + panel->height - 1};
    for (const troomrec& room : project.rooms.stored_slots()) {
        if (room.name.empty() || !room.gameroom) continue;
        for (int slot = 0; slot < static_cast<int>(room.objects.size()); ++slot) {
            const troomobjrec& placed = room.objects[slot];
            const tobjrec* object =
                placed.objname.empty() ? nullptr : game.FindObject(placed.objname);
            // Names with no object, mask-only objects and objects without a sprite are skipped, as
            // are sprites whose size cannot be read.
            if (!object || object->maskonly || object->sprite.empty()) continue;
            const std::optional<PngSize> picture =
                game.FirstPictureSize("objects\\" + object->name + "\\" + object->sprite);
            if (!picture) continue;
            editor::PlacedRect r =
                editor::PlacedObjectRect(placed.x, placed.y, placed.size, object->hotspotx,
                                         object->hotspoty, picture->width, picture->height);
            // On screen the room is shifted by the view's offset; the panel is not.
            r = {r.left + inv.viewx, r.top + inv.viewy, r.right + inv.viewx, r.bottom + inv.viewy};
            // A rectangle with any pixel outside the cover is partly visible and passes.
            if (r.left < cover.left || r.top < cover.top || r.right > cover.right ||
                r.bottom > cover.bottom)
                continue;
            out.push_back(Finding{
                Severity::Warning, "under-panel",
                RoomWhere(room.name) + " object " + std::to_string(slot),
                "\"" + placed.objname + "\" at " + Point(placed.x, placed.y) +
                    " is drawn wholly under the inventory panel " + Point(cover.left, cover.top) +
                    " to " + Point(cover.right, cover.bottom) + ", so it is never seen in play",
                editor::ItemKind::Room, room.name});
        }
    }
}

}  // namespace ondrel::lint
