/*
 * Decodes the bytes of rooms.dat into rooms, one per named record, and fills each room's instance
 * list in a fixed order. Slot 0 is the main character. In game rooms it is followed by the
 * inventory panel's objects, and then come the room's placed entries. The entry placing the main
 * character adds no instance: it moves slot 0 and makes its room the start room.
 */
#include "flow/rooms/load_rooms.h"

#include <algorithm>

#include "ondrel/record_file.h"
#include "rules/rooms/instances.h"

namespace ondrel::engine {

namespace {

// Copies only the room-level fields; LoadRooms adds the instances. Each zone's shown caption
// starts out as its caption.
troom RoomFromRecord(const troomrec& rec) {
    troom room;
    room.name = rec.name;
    room.caption = rec.caption;
    room.background = rec.background;
    room.walkmask = rec.walkmask;
    room.music = rec.music;
    room.weather = rec.weather;
    room.miny = rec.miny;
    room.maxy = rec.maxy;
    room.minsize = rec.minsize;
    room.maxsize = rec.maxsize;
    room.gameroom = rec.gameroom;
    room.showcursor = rec.showcursor;
    room.zones = rec.zones;
    for (tzonerec& zone : room.zones) zone.showncaption = zone.caption;
    room.paths = rec.paths;
    return room;
}

// Appends an instance of the record named `objname`; false when no record has that name.
bool AppendInstance(EngineState& s, troom& room, const troomobjrec& entry, bool onpanel,
                    int16_t scale) {
    // A name matched by no record adds nothing, so the list can end shorter than InstancesAtMost
    // reserved.
    int rec = FindObjectRecord(s, entry.objname);
    if (rec < 0) return false;
    AddInstance(room.objects, s.objrecs[rec], onpanel, entry.x, entry.y, scale);
    return true;
}

// The main-character slot, the panel objects of a game room and every placed entry.
std::size_t InstancesAtMost(const EngineState& s, const troomrec& rec) {
    auto named = [](const auto& entries) {
        return std::count_if(entries.begin(), entries.end(),
                             [](const troomobjrec& e) { return !e.objname.empty(); });
    };
    // Example: a game room with 3 named panel objects and 5 named entries reserves 1 + 3 + 5 = 9
    // slots. The main character's entry is counted among the 5 though it adds none, so this is an
    // upper bound.
    return 1 + (rec.gameroom ? named(s.inv.objects) : 0) + named(rec.objects);
}

}  // namespace

void LoadRooms(EngineState& s) {
    s.startroom.clear();
    s.rooms.clear();
    s.roomlist.clear();
    const std::vector<uint8_t>& bytes = s.roomsfile;
    constexpr std::size_t size = kRecordSize<troomrec>;
    if (bytes.size() % size != 0)
        throw FormatError("rooms.dat: " + std::to_string(bytes.size()) +
                          " bytes is not a whole number of " + std::to_string(size) +
                          "-byte records");
    const std::string& mainchar = s.prefs.mainchar;
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        const troomrec rec = DecodeRecord<troomrec>(std::span(bytes).subspan(at, size));
        // Unnamed records get no room, so room indices count only named records.
        if (rec.name.empty()) continue;
        troom& room = s.rooms.emplace_back(RoomFromRecord(rec));
        s.roomlist.push_back(room.name);

        room.objects.reserve(InstancesAtMost(s, rec));  // instances are large: no regrowth
        // Slot 0 copies the main-character record only in a game room when one is set; otherwise
        // it is a default instance.
        const bool hashero = room.gameroom && s.hero.mainrec != kNoMainRecord;
        tobjrec& mainslot = hashero ? room.objects.emplace_back(s.objrecs[s.hero.mainrec])
                                    : room.objects.emplace_back();
        if (room.gameroom) {
            mainslot.scale = 100;
            for (const troomobjrec& entry : s.inv.objects)
                if (!entry.objname.empty()) AppendInstance(s, room, entry, true, 100);
        }
        for (const troomobjrec& entry : rec.objects) {
            if (entry.objname.empty()) continue;  // never the main character, even unnamed
            // If several rooms place the main character, the last one read becomes the start room.
            if (entry.objname == mainchar) {
                s.startroom = room.name;
                room.objects[0].x = entry.x;
                room.objects[0].y = entry.y;
                room.objects[0].sprite = room.objects[0].standright;
                continue;
            }
            if (AppendInstance(s, room, entry, false, static_cast<int16_t>(entry.size))) {
                tobjrec& inst = room.objects.back();
                if (inst.kind == "character") inst.sprite = inst.standright;
            }
        }
    }
}

}  // namespace ondrel::engine
