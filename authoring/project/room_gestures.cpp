/*
 * Turns pointer presses, drags and releases in the room view into edits of a troomrec, with a
 * RoomGesture carrying the chosen item and grab offset between calls. PressOnRoom picks what a
 * press grabs and which tab to show; MoveGesture then moves that item on each drag, ReleaseGesture
 * puts a resized zone's edges back in order, and KeepGestureItem copies the one touched item from
 * the drawn room into the stored record. StartZone and StartPath create a new item already in a
 * resize gesture, and the remaining helpers fill template zones and name new paths and picture
 * sets.
 */
#include "project/room_gestures.h"

#include <algorithm>
#include <unordered_set>

namespace ondrel::editor {

RoomTab PressOnRoom(const troomrec& room, const std::vector<bool>& objecthit, int px, int py,
                    RoomGesture& gesture) {
    RoomTab tab = RoomTab::None;
    // Objects, then zones, then paths are tested and later hits overwrite earlier ones, so a path
    // end beats a zone and a zone beats an object; within each kind the highest slot wins.
    for (int slot = 0; slot < static_cast<int>(room.objects.size()); ++slot) {
        // objecthit may be shorter than the object list; slots past its end count as not hit.
        if (slot >= static_cast<int>(objecthit.size()) || !objecthit[slot]) continue;
        if (room.objects[slot].objname.empty()) continue;
        gesture.object = slot;
        gesture.name = "holding_object";
        // The grab offset from the object's position keeps the same point of the object under the
        // pointer while dragging.
        gesture.grab = {px - room.objects[slot].x, py - room.objects[slot].y};
        tab = RoomTab::Objects;
    }
    for (int slot = 0; slot < static_cast<int>(room.zones.size()); ++slot) {
        const tzonerec& zone = room.zones[slot];
        if (!zone.used) continue;
        const std::string before = gesture.name;
        bool changed = false;
        auto set = [&](const char* name) {
            gesture.name = name;
            changed = true;
        };
        if (InsideZone(zone, px, py)) {
            set("holding_zone");
            gesture.grab = {px - zone.left, py - zone.top};
        }
        if (Near(px, py, zone.destx, zone.desty, 6)) {
            set("holding_zone_global");
            gesture.grab = {px - zone.destx, py - zone.desty};
        }
        // Corners are tested last with reach 3, so a press within 2 pixels of a corner resizes the
        // zone instead of moving it or its destination.
        if (Near(px, py, zone.left, zone.top, 3)) set("moving_zone_topleft");
        if (Near(px, py, zone.right, zone.top, 3)) set("moving_zone_topright");
        if (Near(px, py, zone.left, zone.bottom, 3)) set("moving_zone_bottomleft");
        if (Near(px, py, zone.right, zone.bottom, 3)) set("moving_zone_bottomright");
        // changed is reset for each zone, so this slot is recorded only when this zone itself was
        // hit.
        if (changed) {
            gesture.zone = slot;
            tab = RoomTab::Zones;
        }
    }
    for (int slot = 0; slot < static_cast<int>(room.paths.size()); ++slot) {
        const tpathrec& path = room.paths[slot];
        if (path.name.empty()) continue;
        bool hit = false;
        // When a path's start and end are both near the pointer, the end wins.
        if (Near(px, py, path.startx, path.starty, 6)) {
            gesture.name = "moving_path_start";
            hit = true;
        }
        if (Near(px, py, path.endx, path.endy, 6)) {
            gesture.name = "moving_path_end";
            hit = true;
        }
        if (hit) {
            gesture.path = slot;
            tab = RoomTab::Paths;
        }
    }
    return tab;
}

int FirstFreeObject(const troomrec& room) {
    for (int slot = 0; slot < static_cast<int>(room.objects.size()); ++slot)
        if (room.objects[slot].objname.empty()) return slot;
    return -1;
}

int FirstFreeZone(const troomrec& room) {
    for (int slot = 0; slot < static_cast<int>(room.zones.size()); ++slot)
        if (!room.zones[slot].used) return slot;
    return -1;
}

int FirstFreePath(const troomrec& room) {
    for (int slot = 0; slot < static_cast<int>(room.paths.size()); ++slot)
        if (room.paths[slot].name.empty()) return slot;
    return -1;
}

bool StartZone(troomrec& room, int px, int py, RoomGesture& gesture) {
    int slot = FirstFreeZone(room);
    if (slot < 0) return false;
    tzonerec& zone = room.zones[slot];
    zone.used = true;
    zone.left = zone.right = px;
    zone.top = zone.bottom = py;
    zone.destx = zone.desty = 50;
    gesture.zone = slot;
    // The new zone is a single point, and the bottom-right corner gesture lets the drag open it
    // out.
    gesture.name = "moving_zone_bottomright";
    return true;
}

bool StartPath(troomrec& room, int px, int py, RoomGesture& gesture) {
    int slot = FirstFreePath(room);
    if (slot < 0) return false;
    tpathrec& path = room.paths[slot];
    path.name = PathName(slot);
    path.startx = path.endx = px;
    path.starty = path.endy = py;
    gesture.path = slot;
    // The new path starts with zero length and the drag sets its end.
    gesture.name = "moving_path_end";
    return true;
}

void MoveGesture(troomrec& room, int px, int py, const RoomGesture& gesture) {
    const std::string& name = gesture.name;
    // Gestures are matched by name string, so each name the press and start functions set needs a
    // branch here and in KeepGestureItem.
    if (name == "point_miny") {
        room.miny = py;
    } else if (name == "point_maxy") {
        room.maxy = py;
    } else if (name == "test_clips") {
        room.objects[kTestSlot].x = px;
        room.objects[kTestSlot].y = py;
    } else if (name == "holding_object") {
        if (gesture.object < 0) return;
        room.objects[gesture.object].x = px - gesture.grab.x;
        room.objects[gesture.object].y = py - gesture.grab.y;
    } else if (name.starts_with("moving_path_")) {
        if (gesture.path < 0) return;
        tpathrec& path = room.paths[gesture.path];
        if (name == "moving_path_start") {
            path.startx = px;
            path.starty = py;
        } else {
            path.endx = px;
            path.endy = py;
        }
    } else if (gesture.zone >= 0) {
        tzonerec& zone = room.zones[gesture.zone];
        if (name == "holding_zone") {
            // Width and height are carried over so the zone moves without changing size.
            int width = zone.right - zone.left, height = zone.bottom - zone.top;
            zone.left = px - gesture.grab.x;
            zone.top = py - gesture.grab.y;
            zone.right = zone.left + width;
            zone.bottom = zone.top + height;
        } else if (name == "holding_zone_global") {
            zone.destx = px - gesture.grab.x;
            zone.desty = py - gesture.grab.y;
        } else if (name.starts_with("moving_zone_")) {
            // The corner comes from the name: "top" picks the top edge, a trailing "left" the left
            // edge; e.g. moving_zone_bottomleft sets left and bottom.
            bool top = name.find("top") != std::string::npos;
            bool left = name.ends_with("left");
            (left ? zone.left : zone.right) = px;
            (top ? zone.top : zone.bottom) = py;
        }
    }
}

void ReleaseGesture(troomrec& room, const RoomGesture& gesture) {
    if (!gesture.name.starts_with("moving_zone_") || gesture.zone < 0) return;
    tzonerec& zone = room.zones[gesture.zone];
    // Dragging a corner past the opposite one leaves edges reversed; swapping restores left <=
    // right and top <= bottom, which InsideZone needs.
    if (zone.right < zone.left) std::swap(zone.left, zone.right);
    if (zone.bottom < zone.top) std::swap(zone.top, zone.bottom);
}

// Only the item the gesture names is copied, so every other field of record keeps its stored
// value.
void KeepGestureItem(troomrec& record, const troomrec& drawn, const RoomGesture& gesture) {
    const std::string& name = gesture.name;
    if (name == "point_miny") {
        record.miny = drawn.miny;
    } else if (name == "point_maxy") {
        record.maxy = drawn.maxy;
    } else if (name == "holding_object") {
        if (gesture.object >= 0) record.objects[gesture.object] = drawn.objects[gesture.object];
    } else if (name.starts_with("moving_path_")) {
        if (gesture.path >= 0) record.paths[gesture.path] = drawn.paths[gesture.path];
    } else if (name.find("zone") != std::string::npos) {
        if (gesture.zone >= 0) record.zones[gesture.zone] = drawn.zones[gesture.zone];
    }
}

std::optional<ZoneTemplate> FindZoneTemplate(const std::string& name) {
    // Only these two template names are known; any other name gives nothing.
    if (name == "Std left") return ZoneTemplate{0, 0, 31, 479, 0, 239};
    if (name == "Std right") return ZoneTemplate{768, 0, 799, 479, 799, 239};
    return std::nullopt;
}

int AddTemplateZone(troomrec& room, const ZoneTemplate& shape) {
    int slot = FirstFreeZone(room);
    // A room whose zones are all in use gets -1 and is left unchanged.
    if (slot < 0) return -1;
    tzonerec& zone = room.zones[slot];
    zone.left = shape.left;
    zone.top = shape.top;
    zone.right = shape.right;
    zone.bottom = shape.bottom;
    zone.destx = shape.destx;
    zone.desty = shape.desty;
    zone.used = true;
    return slot;
}

std::string PathName(int slot) {
    return "path" + std::to_string(slot);
}

std::string NewPictureSetName(const std::vector<std::string>& files) {
    std::unordered_set<std::string> taken(files.begin(), files.end());
    // Counts up from 0 and returns the first name not taken; e.g. files sprite0.dxg and
    // sprite2.dxg give sprite1.dxg.
    for (long n = 0;; ++n) {
        std::string name = "sprite" + std::to_string(n) + ".dxg";
        if (!taken.contains(name)) return name;
    }
}

void ApplyPerspective(troomrec& room, const std::string& mainchar) {
    // An empty name would match every free object slot, so nothing is resized.
    if (mainchar.empty()) return;
    // Each object named exactly like the main character is resized by its own y.
    for (troomobjrec& placed : room.objects)
        if (placed.objname == mainchar) placed.size = PerspectiveSize(room, placed.y);
}

}  // namespace ondrel::editor
