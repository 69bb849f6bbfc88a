#pragma once

// The records of a saved game that are not game records: a room without its instances
// ("savedrooms.dat", 2796 bytes) and the few global values ("additional.dat", 72 bytes). Both are
// laid out field by field like the game's own records.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ondrel/records.h"
#include "state/engine_state.h"

namespace ondrel::engine {

inline constexpr std::size_t kSavedRoomSize = 2796;
inline constexpr std::size_t kAdditionalSize = 72;

struct tadditionalrec {
    std::string roomname;   // the room the game continues in
    std::string savedsubj;  // the subject put aside, held again after loading
    int16_t hp = 0, defense = 0, luck = 0, strength = 0, langindex = 0;
    bool operator==(const tadditionalrec&) const = default;
};

// Every field of a room but its instances. V is a visitor of record_codec.h.
template <class V, class R>
constexpr void SavedRoomFields(V& v, R& room) {
    v.str(0, "name", room.name, kNameLen);
    v.str(31, "caption", room.caption, kNameLen);
    v.str(62, "background", room.background, kNameLen);
    v.str(93, "walkmask", room.walkmask, kNameLen);
    v.str(124, "music", room.music, kNameLen);
    v.str(155, "weather", room.weather, kNameLen);
    uint8_t gap = 0;  // alignment bytes, written as zeros and ignored when read
    v.byte(186, "", gap);
    v.byte(187, "", gap);
    v.i32(188, "miny", room.miny);
    v.i32(192, "maxy", room.maxy);
    v.i32(196, "minsize", room.minsize);
    v.i32(200, "maxsize", room.maxsize);
    v.flag(204, "gameroom", room.gameroom);
    v.flag(205, "showcursor", room.showcursor);
    for (std::size_t i = 0; i < room.zones.size(); ++i) v.nested(206 + i * 181, room.zones[i]);
    for (std::size_t i = 0; i < room.paths.size(); ++i) v.nested(2016 + i * 78, room.paths[i]);
}

template <class V, class R>
constexpr void AdditionalFields(V& v, R& rec) {
    v.str(0, "roomname", rec.roomname, kNameLen);
    v.str(31, "savedsubj", rec.savedsubj, kNameLen);
    v.i16(62, "hp", rec.hp);
    v.i16(64, "defense", rec.defense);
    v.i16(66, "luck", rec.luck);
    v.i16(68, "strength", rec.strength);
    v.i16(70, "langindex", rec.langindex);
}

std::vector<uint8_t> EncodeSavedRoom(const troom& room);
// Sets the saved fields of `room` from the first kSavedRoomSize bytes (the caller checks the
// length); its instances are left alone.
void DecodeSavedRoom(std::span<const uint8_t> bytes, troom& room);

std::vector<uint8_t> EncodeAdditional(const tadditionalrec& rec);
// Reads the first kAdditionalSize bytes (the caller checks the length).
tadditionalrec DecodeAdditional(std::span<const uint8_t> bytes);

}  // namespace ondrel::engine
