#pragma once

// What a press, the pointer moves after it and the release do to a room record in the room
// view, and the rules of the room editor's buttons that need no widget.

#include <optional>
#include <string>
#include <vector>

#include "ondrel/records.h"
#include "project/room_geometry.h"

namespace ondrel::editor {

inline constexpr int kTestSlot = 29;  // the perspective test borrows this object slot

// The room view's state between press and release.
struct RoomGesture {
    std::string name;  // "" when nothing is under way, else "holding_object", "add_zone", ...
    int object = -1, zone = -1, path = -1;  // selected slots
    PointI grab;                            // pointer minus the grabbed point
};

enum class RoomTab { None, Objects, Zones, Paths };

// A press with no gesture in force. `objecthit` tells per object slot whether the object hit
// test finds it under the pointer. Returns the tab to show (the last hit's).
RoomTab PressOnRoom(const troomrec& room, const std::vector<bool>& objecthit, int px, int py,
                    RoomGesture& gesture);

// A press while "add_zone" or "add_path" is in force: the new zone or path in the first free
// slot. Returns false and changes nothing when every slot is in use.
bool StartZone(troomrec& room, int px, int py, RoomGesture& gesture);
bool StartPath(troomrec& room, int px, int py, RoomGesture& gesture);

// A pointer move while a gesture is in force: the record as the gesture changes it.
// "test_clips" moves the figure in object slot kTestSlot.
void MoveGesture(troomrec& room, int px, int py, const RoomGesture& gesture);

// The release: a zone that was drawn or resized gets its corners in order, so that it can be
// clicked in the game.
void ReleaseGesture(troomrec& room, const RoomGesture& gesture);

// Copies into `record` the one item that the gesture changed in `drawn` (an object, a zone, a
// path or a perspective limit), so that a change made elsewhere during a drag is kept.
void KeepGestureItem(troomrec& record, const troomrec& drawn, const RoomGesture& gesture);

// Zone templates of the zone add button: "Std left" and "Std right" set a zone at once.
struct ZoneTemplate {
    int left, top, right, bottom, destx, desty;
};
std::optional<ZoneTemplate> FindZoneTemplate(const std::string& name);
// Puts the template into the first zone slot not in use; its slot, or -1 when all are in use.
int AddTemplateZone(troomrec& room, const ZoneTemplate& shape);

int FirstFreeObject(const troomrec& room);
int FirstFreeZone(const troomrec& room);
int FirstFreePath(const troomrec& room);

// "path" + slot number.
std::string PathName(int slot);
// "sprite" + the smallest n >= 0 + ".dxg" that no file of `files` bears.
std::string NewPictureSetName(const std::vector<std::string>& files);

// The main character's slots take their perspective size from their y.
void ApplyPerspective(troomrec& room, const std::string& mainchar);

}  // namespace ondrel::editor
