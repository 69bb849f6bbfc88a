/*
 * Declares the game's fixed-size records as plain structs, lists each struct's stored layout as a
 * field function, and gives each record's stored size in kRecordSize. Each field function passes
 * every field to a visitor with its byte offset, its name and, for text, its maximum length.
 * VisitFields picks the field function by record type, and `nested` on a visitor goes back through
 * VisitFields for a contained record, so a record and the records inside it are walked in one
 * pass. SlotFields lets a visitor either take a whole Slots list at once or go through it slot by
 * slot.
 */
#pragma once

// The game's fixed-size records. Every struct lists its fields in file order; `Fields` below
// names each field with its byte offset, and record_codec.h turns that list into the encoder,
// the decoder and a compile-time check of the layout.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "ondrel/slots.h"

namespace ondrel {

// A name field takes kNameLen + 1 bytes, a length byte and then the text, so name fields follow
// each other 31 bytes apart (0, 31, 62, ...).
inline constexpr std::size_t kNameLen = 30;
// A text field takes 256 bytes: in ActionFields the text starts at 186 and num1 follows at 186 +
// 256 = 442.
inline constexpr std::size_t kTextLen = 255;

// Stored as 6 name fields (6 × 31 = 186), one text field (256, ending at 442) and five i16 values
// (10), which gives the 452 bytes of kRecordSize<tactionrec>.
struct tactionrec {
    std::string command, str1, str2, str3, str4, str5;
    std::string text;
    int16_t num1 = 0, num2 = 0, num3 = 0, num4 = 0, num5 = 0;
    bool operator==(const tactionrec&) const = default;
};

// Stored as 186 bytes of names and 10 of i16 values, then 20 action slots from 196: 196 + 20 × 452
// = 9236 bytes.
struct teventrec {
    std::string event, str1, str2, str3, str4, str5;
    int16_t num1 = 0, num2 = 0, num3 = 0, num4 = 0, num5 = 0;
    Slots<tactionrec, 20> actions;  // positions as stored; unused ones are blank
    bool operator==(const teventrec&) const = default;
};

// The unnamed fields (reserved, pad1045, pad94751) are read and written back like any other field,
// so a record that is decoded and then encoded again keeps their bytes, and operator== compares
// them.
struct tobjrec {
    std::string name, resobject, sprite, invsprite, dropsprite;
    std::string walkleft, walkright, walkup, walkdown;
    std::string standup, standdown, standleft, standright;
    std::string reserved;
    std::string kind, cursor, extmask;
    std::string hint, curhint;
    bool maskonly = false, animated = false, active = false, constdepth = false;
    bool onpanel = false, perspective = false;
    uint8_t pad1045 = 0;
    int16_t scale = 0, depth = 0, behinddepth = 0, frontdepth = 0, imagespeed = 0, interval = 0;
    int16_t alpha = 0, frame = 0, animtick = 0, border = 0, hinttime = 0, minsize = 0, maxsize = 0;
    int16_t walkspeed = 0;
    // Ten slots of 9236 bytes each fill offsets 1074 to 93434, nearly all of the record's 94752
    // bytes.
    Slots<teventrec, 10> events;  // slots as stored; unused ones are blank
    int32_t x = 0, y = 0, hintx = 0, hinty = 0, hotspotx = 0, hotspoty = 0;
    int32_t invhotspotx = 0, invhotspoty = 0;
    // The five numbers take one signed byte each (93466 to 93470); the five texts then take 256
    // bytes each from 93471.
    std::array<int8_t, 5> numvars{};
    std::array<std::string, 5> textvars{};
    uint8_t pad94751 = 0;
    bool operator==(const tobjrec&) const = default;
};

// Stored as 31 + 4 + 4 + 1 + 4 = 44 bytes; the i32 values at 35 and 40 are not aligned to 4 in the
// stored form.
struct troomobjrec {
    std::string objname;
    int32_t x = 0, y = 0;
    uint8_t reserved = 0;
    int32_t size = 0;
    bool operator==(const troomobjrec&) const = default;
};

// Stored as four i32 values (16), two flags (18), two i32 values (26) and five name fields (5 × 31
// = 155), 181 bytes in all.
struct tzonerec {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool used = false, fade = false;
    int32_t destx = 0, desty = 0;
    std::string cursor, caption, showncaption, destroom, destpath;
    bool operator==(const tzonerec&) const = default;
};

// Stored as 62 bytes of names and four i32 values, 78 bytes.
struct tpathrec {
    std::string name, direction;
    int32_t startx = 0, starty = 0, endx = 0, endy = 0;
    bool operator==(const tpathrec&) const = default;
};

// Stored as 204 bytes of names, padding and sizes, 30 objects × 44 (up to 1524), two flags (1526),
// 10 zones × 181 (3336) and 10 paths × 78, which ends at 4116.
struct troomrec {
    std::string name, caption, background, walkmask, music, weather;
    std::array<uint8_t, 2> pad186{};
    int32_t miny = 0, maxy = 0, minsize = 0, maxsize = 0;
    // Unlike Slots lists, these fixed arrays are visited element by element with `nested`, so
    // every element is read and written, used or not.
    std::array<troomobjrec, 30> objects{};
    bool gameroom = false, showcursor = false;
    std::array<tzonerec, 10> zones{};
    std::array<tpathrec, 10> paths{};
    bool operator==(const troomrec&) const = default;
};

// Laid out like troomobjrec: a name, two i32 values, a reserved byte and an i32, 44 bytes.
struct tcursorrec {
    std::string name;
    int32_t hotx = 0, hoty = 0;
    uint8_t reserved = 0;
    int32_t speed = 0;
    bool operator==(const tcursorrec&) const = default;
};

// One name field and one text field: 31 + 256 = 287 bytes.
struct tmusicrec {
    std::string name, filename;
    bool operator==(const tmusicrec&) const = default;
};

// Four i32 values, a flag and a name field: 16 + 1 + 31 = 48 bytes.
struct tshellrec {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool used = false;
    std::string objname;
    bool operator==(const tshellrec&) const = default;
};

// Stored as 56 bytes of coordinates, 30 shells × 48 (up to 1496), 10 objects × 44 (up to 1936),
// two flags and two padding bytes, 1940 in all.
struct tinvrec {
    int32_t invx = 0, invy = 0, viewx = 0, viewy = 0;
    int32_t healthx = 0, healthy = 0, strengthx = 0, strengthy = 0;
    int32_t defensex = 0, defensey = 0, luckx = 0, lucky = 0, captionx = 0, captiony = 0;
    std::array<tshellrec, 30> shells{};
    std::array<troomobjrec, 10> objects{};
    bool showstats = false, showcaption = false;
    std::array<uint8_t, 2> pad1938{};
    bool operator==(const tinvrec&) const = default;
};

// Stored as 7 name fields (217) and 10 message fields (310, up to 527), a padding byte, six i32
// values (528 to 552), seven flags, a padding byte at 559 and four reserved bytes, 564 in all.
struct tprefsrec {
    std::string caption, mainchar, defcursor, handcursor, menuroom, fightmusic, dlgimage;
    std::array<std::string, 10> wrongmsgs{};
    uint8_t pad527 = 0;
    int32_t width = 0, height = 0, langcount = 0, deflang = 0, musicvolume = 0, extravolume = 0;
    bool fullscreen = false, music = false, showhints = false, showzonecaptions = false;
    bool speak = false, cometopickup = false, quickmove = false;
    uint8_t pad559 = 0;
    std::array<uint8_t, 4> reserved560{};
    bool operator==(const tprefsrec&) const = default;
};

// Record sizes in bytes, as stored.
template <class R>
inline constexpr std::size_t kRecordSize = 0;
// Each size must equal the end of the last field in the matching field list; detail::LayoutIsExact
// walks the list and compares it with this number.
template <>
inline constexpr std::size_t kRecordSize<tactionrec> = 452;
template <>
inline constexpr std::size_t kRecordSize<teventrec> = 9236;
template <>
inline constexpr std::size_t kRecordSize<tobjrec> = 94752;
template <>
inline constexpr std::size_t kRecordSize<troomobjrec> = 44;
template <>
inline constexpr std::size_t kRecordSize<tzonerec> = 181;
template <>
inline constexpr std::size_t kRecordSize<tpathrec> = 78;
template <>
inline constexpr std::size_t kRecordSize<troomrec> = 4116;
template <>
inline constexpr std::size_t kRecordSize<tcursorrec> = 44;
template <>
inline constexpr std::size_t kRecordSize<tmusicrec> = 287;
template <>
inline constexpr std::size_t kRecordSize<tshellrec> = 48;
template <>
inline constexpr std::size_t kRecordSize<tinvrec> = 1940;
template <>
inline constexpr std::size_t kRecordSize<tprefsrec> = 564;

// Visits each slot of `slots` as a contained record, the first at `off`. A visitor that fills
// records gets the whole list through its own `slots`, so it stores only the slots in use.
template <class V, class S>
constexpr void SlotFields(V& v, std::size_t off, S& slots) {
    // RecordReader and HeapBytes have their own `slots` and take the whole list, so the reader can
    // store only the slots in use; RecordWriter and LayoutCheck take the loop below.
    if constexpr (requires { v.slots(off, slots); }) {
        v.slots(off, slots);
    } else {
        using T = std::remove_cvref_t<decltype(slots[0])>;
        // Each slot is visited at its own offset, for example event slot 3 of an object at 1074 +
        // 3 × 9236 = 28782; std::as_const makes the loop use only the const element access, even
        // when the record is not const.
        for (std::size_t i = 0; i < slots.size(); ++i)
            v.nested(off + i * kRecordSize<T>, std::as_const(slots)[i]);
    }
}

// Field lists. V is a visitor (record_codec.h); R is the record, const or not. Each field
// comes with its offset and name: "" marks padding and reserved bytes, a trailing "[]" one
// element of a list. `nested` visits a contained record at its offset through VisitFields.
template <class V, class R>
constexpr void ActionFields(V& v, R& r) {
    // The offsets step by 31 for names and by 256 for the text, matching the sizes of the fields
    // before them.
    v.str(0, "command", r.command, kNameLen);
    v.str(31, "str1", r.str1, kNameLen);
    v.str(62, "str2", r.str2, kNameLen);
    v.str(93, "str3", r.str3, kNameLen);
    v.str(124, "str4", r.str4, kNameLen);
    v.str(155, "str5", r.str5, kNameLen);
    v.str(186, "text", r.text, kTextLen);
    v.i16(442, "num1", r.num1);
    v.i16(444, "num2", r.num2);
    v.i16(446, "num3", r.num3);
    v.i16(448, "num4", r.num4);
    v.i16(450, "num5", r.num5);
}

template <class V, class R>
constexpr void EventFields(V& v, R& r) {
    v.str(0, "event", r.event, kNameLen);
    v.str(31, "str1", r.str1, kNameLen);
    v.str(62, "str2", r.str2, kNameLen);
    v.str(93, "str3", r.str3, kNameLen);
    v.str(124, "str4", r.str4, kNameLen);
    v.str(155, "str5", r.str5, kNameLen);
    v.i16(186, "num1", r.num1);
    v.i16(188, "num2", r.num2);
    v.i16(190, "num3", r.num3);
    v.i16(192, "num4", r.num4);
    v.i16(194, "num5", r.num5);
    // The 20 action slots start right after num5 (194 + 2 = 196).
    SlotFields(v, 196, r.actions);
}

template <class V, class R>
constexpr void ObjectFields(V& v, R& r) {
    v.str(0, "name", r.name, kNameLen);
    v.str(31, "resobject", r.resobject, kNameLen);
    v.str(62, "sprite", r.sprite, kNameLen);
    v.str(93, "invsprite", r.invsprite, kNameLen);
    v.str(124, "dropsprite", r.dropsprite, kNameLen);
    v.str(155, "walkleft", r.walkleft, kNameLen);
    v.str(186, "walkright", r.walkright, kNameLen);
    v.str(217, "walkup", r.walkup, kNameLen);
    v.str(248, "walkdown", r.walkdown, kNameLen);
    v.str(279, "standup", r.standup, kNameLen);
    v.str(310, "standdown", r.standdown, kNameLen);
    v.str(341, "standleft", r.standleft, kNameLen);
    v.str(372, "standright", r.standright, kNameLen);
    // The empty name marks a reserved string; it is still encoded and decoded like any named
    // field.
    v.str(403, "", r.reserved, kNameLen);
    v.str(434, "kind", r.kind, kNameLen);
    v.str(465, "cursor", r.cursor, kNameLen);
    v.str(496, "extmask", r.extmask, kNameLen);
    v.str(527, "hint", r.hint, kTextLen);
    v.str(783, "curhint", r.curhint, kTextLen);
    v.flag(1039, "maskonly", r.maskonly);
    v.flag(1040, "animated", r.animated);
    v.flag(1041, "active", r.active);
    v.flag(1042, "constdepth", r.constdepth);
    v.flag(1043, "onpanel", r.onpanel);
    v.flag(1044, "perspective", r.perspective);
    // A single padding byte puts the i16 values that follow at the even offset 1046.
    v.byte(1045, "", r.pad1045);
    v.i16(1046, "scale", r.scale);
    v.i16(1048, "depth", r.depth);
    v.i16(1050, "behinddepth", r.behinddepth);
    v.i16(1052, "frontdepth", r.frontdepth);
    v.i16(1054, "imagespeed", r.imagespeed);
    v.i16(1056, "interval", r.interval);
    v.i16(1058, "alpha", r.alpha);
    v.i16(1060, "frame", r.frame);
    v.i16(1062, "animtick", r.animtick);
    v.i16(1064, "border", r.border);
    v.i16(1066, "hinttime", r.hinttime);
    v.i16(1068, "minsize", r.minsize);
    v.i16(1070, "maxsize", r.maxsize);
    v.i16(1072, "walkspeed", r.walkspeed);
    SlotFields(v, 1074, r.events);
    v.i32(93434, "x", r.x);
    v.i32(93438, "y", r.y);
    v.i32(93442, "hintx", r.hintx);
    v.i32(93446, "hinty", r.hinty);
    v.i32(93450, "hotspotx", r.hotspotx);
    v.i32(93454, "hotspoty", r.hotspoty);
    v.i32(93458, "invhotspotx", r.invhotspotx);
    v.i32(93462, "invhotspoty", r.invhotspoty);
    // Each i8 takes one byte, so the element offsets are 93466 + i.
    for (std::size_t i = 0; i < r.numvars.size(); ++i) v.i8(93466 + i, "numvars[]", r.numvars[i]);
    // The last text starts at 93471 + 4 × 256 = 94495 and ends at 94751.
    for (std::size_t i = 0; i < r.textvars.size(); ++i)
        v.str(93471 + i * 256, "textvars[]", r.textvars[i], kTextLen);
    // The last byte of the record; with it the list ends at exactly kRecordSize<tobjrec>.
    v.byte(94751, "", r.pad94751);
}

template <class V, class R>
constexpr void RoomObjectFields(V& v, R& r) {
    v.str(0, "objname", r.objname, kNameLen);
    v.i32(31, "x", r.x);
    v.i32(35, "y", r.y);
    v.byte(39, "", r.reserved);
    v.i32(40, "size", r.size);
}

template <class V, class R>
constexpr void ZoneFields(V& v, R& r) {
    v.i32(0, "left", r.left);
    v.i32(4, "top", r.top);
    v.i32(8, "right", r.right);
    v.i32(12, "bottom", r.bottom);
    v.flag(16, "used", r.used);
    v.flag(17, "fade", r.fade);
    // destx follows the two flags without padding, at 16 + 2 = 18.
    v.i32(18, "destx", r.destx);
    v.i32(22, "desty", r.desty);
    v.str(26, "cursor", r.cursor, kNameLen);
    v.str(57, "caption", r.caption, kNameLen);
    v.str(88, "showncaption", r.showncaption, kNameLen);
    v.str(119, "destroom", r.destroom, kNameLen);
    v.str(150, "destpath", r.destpath, kNameLen);
}

template <class V, class R>
constexpr void PathFields(V& v, R& r) {
    v.str(0, "name", r.name, kNameLen);
    v.str(31, "direction", r.direction, kNameLen);
    v.i32(62, "startx", r.startx);
    v.i32(66, "starty", r.starty);
    v.i32(70, "endx", r.endx);
    v.i32(74, "endy", r.endy);
}

template <class V, class R>
constexpr void RoomFields(V& v, R& r) {
    v.str(0, "name", r.name, kNameLen);
    v.str(31, "caption", r.caption, kNameLen);
    v.str(62, "background", r.background, kNameLen);
    v.str(93, "walkmask", r.walkmask, kNameLen);
    v.str(124, "music", r.music, kNameLen);
    v.str(155, "weather", r.weather, kNameLen);
    // The two-byte padding array is visited one byte at a time, because visitors take single
    // bytes, not arrays.
    v.byte(186, "", r.pad186[0]);
    v.byte(187, "", r.pad186[1]);
    v.i32(188, "miny", r.miny);
    v.i32(192, "maxy", r.maxy);
    v.i32(196, "minsize", r.minsize);
    v.i32(200, "maxsize", r.maxsize);
    // Each room object takes 44 bytes: object i sits at 204 + i × 44, and the last one (i = 29)
    // ends at 1524.
    for (std::size_t i = 0; i < r.objects.size(); ++i) v.nested(204 + i * 44, r.objects[i]);
    v.flag(1524, "gameroom", r.gameroom);
    v.flag(1525, "showcursor", r.showcursor);
    // Zones sit at 1526 + i × 181; the tenth one ends at 3336, where the paths begin.
    for (std::size_t i = 0; i < r.zones.size(); ++i) v.nested(1526 + i * 181, r.zones[i]);
    // The tenth path ends at 3336 + 10 × 78 = 4116, the record's size.
    for (std::size_t i = 0; i < r.paths.size(); ++i) v.nested(3336 + i * 78, r.paths[i]);
}

template <class V, class R>
constexpr void CursorFields(V& v, R& r) {
    v.str(0, "name", r.name, kNameLen);
    v.i32(31, "hotx", r.hotx);
    v.i32(35, "hoty", r.hoty);
    v.byte(39, "", r.reserved);
    v.i32(40, "speed", r.speed);
}

template <class V, class R>
constexpr void MusicFields(V& v, R& r) {
    v.str(0, "name", r.name, kNameLen);
    v.str(31, "filename", r.filename, kTextLen);
}

template <class V, class R>
constexpr void ShellFields(V& v, R& r) {
    v.i32(0, "left", r.left);
    v.i32(4, "top", r.top);
    v.i32(8, "right", r.right);
    v.i32(12, "bottom", r.bottom);
    v.flag(16, "used", r.used);
    v.str(17, "objname", r.objname, kNameLen);
}

template <class V, class R>
constexpr void InventoryFields(V& v, R& r) {
    v.i32(0, "invx", r.invx);
    v.i32(4, "invy", r.invy);
    v.i32(8, "viewx", r.viewx);
    v.i32(12, "viewy", r.viewy);
    v.i32(16, "healthx", r.healthx);
    v.i32(20, "healthy", r.healthy);
    v.i32(24, "strengthx", r.strengthx);
    v.i32(28, "strengthy", r.strengthy);
    v.i32(32, "defensex", r.defensex);
    v.i32(36, "defensey", r.defensey);
    v.i32(40, "luckx", r.luckx);
    v.i32(44, "lucky", r.lucky);
    v.i32(48, "captionx", r.captionx);
    v.i32(52, "captiony", r.captiony);
    // The shells sit at 56 + i × 48; the thirtieth ends at 1496.
    for (std::size_t i = 0; i < r.shells.size(); ++i) v.nested(56 + i * 48, r.shells[i]);
    // The objects sit at 1496 + i × 44; the tenth ends at 1936, where the flags begin.
    for (std::size_t i = 0; i < r.objects.size(); ++i) v.nested(1496 + i * 44, r.objects[i]);
    v.flag(1936, "showstats", r.showstats);
    v.flag(1937, "showcaption", r.showcaption);
    v.byte(1938, "", r.pad1938[0]);
    v.byte(1939, "", r.pad1938[1]);
}

template <class V, class R>
constexpr void PrefsFields(V& v, R& r) {
    v.str(0, "caption", r.caption, kNameLen);
    v.str(31, "mainchar", r.mainchar, kNameLen);
    v.str(62, "defcursor", r.defcursor, kNameLen);
    v.str(93, "handcursor", r.handcursor, kNameLen);
    v.str(124, "menuroom", r.menuroom, kNameLen);
    v.str(155, "fightmusic", r.fightmusic, kNameLen);
    v.str(186, "dlgimage", r.dlgimage, kNameLen);
    // Messages sit 31 bytes apart from 217; the tenth starts at 496 and ends at 527.
    for (std::size_t i = 0; i < r.wrongmsgs.size(); ++i)
        v.str(217 + i * 31, "wrongmsgs[]", r.wrongmsgs[i], kNameLen);
    v.byte(527, "", r.pad527);
    v.i32(528, "width", r.width);
    v.i32(532, "height", r.height);
    v.i32(536, "langcount", r.langcount);
    v.i32(540, "deflang", r.deflang);
    v.i32(544, "musicvolume", r.musicvolume);
    v.i32(548, "extravolume", r.extravolume);
    v.flag(552, "fullscreen", r.fullscreen);
    v.flag(553, "music", r.music);
    v.flag(554, "showhints", r.showhints);
    v.flag(555, "showzonecaptions", r.showzonecaptions);
    v.flag(556, "speak", r.speak);
    v.flag(557, "cometopickup", r.cometopickup);
    v.flag(558, "quickmove", r.quickmove);
    v.byte(559, "", r.pad559);
    // The four reserved bytes at 560 to 563 end the record at 564.
    for (std::size_t i = 0; i < r.reserved560.size(); ++i) v.byte(560 + i, "", r.reserved560[i]);
}

// Maps each record type to its field list.
template <class V, class R>
constexpr void VisitFields(V& v, R& r) {
    using T = std::remove_const_t<R>;
    // The const is stripped before the type test, so a const record finds the same field list. A
    // type not listed here hits the static_assert, which depends on T and so fails only when that
    // type is actually visited.
    if constexpr (std::is_same_v<T, tactionrec>)
        ActionFields(v, r);
    else if constexpr (std::is_same_v<T, teventrec>)
        EventFields(v, r);
    else if constexpr (std::is_same_v<T, tobjrec>)
        ObjectFields(v, r);
    else if constexpr (std::is_same_v<T, troomobjrec>)
        RoomObjectFields(v, r);
    else if constexpr (std::is_same_v<T, tzonerec>)
        ZoneFields(v, r);
    else if constexpr (std::is_same_v<T, tpathrec>)
        PathFields(v, r);
    else if constexpr (std::is_same_v<T, troomrec>)
        RoomFields(v, r);
    else if constexpr (std::is_same_v<T, tcursorrec>)
        CursorFields(v, r);
    else if constexpr (std::is_same_v<T, tmusicrec>)
        MusicFields(v, r);
    else if constexpr (std::is_same_v<T, tshellrec>)
        ShellFields(v, r);
    else if constexpr (std::is_same_v<T, tinvrec>)
        InventoryFields(v, r);
    else if constexpr (std::is_same_v<T, tprefsrec>)
        PrefsFields(v, r);
    else
        static_assert(sizeof(T) == 0, "not a record");
}

}  // namespace ondrel
