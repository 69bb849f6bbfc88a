// What a window with OK and Cancel keeps of the author's changes: the touched fields of its
// form, and storing only those over a record that others changed meanwhile.

#include <gtest/gtest.h>

#include <functional>

#include "object/object_form_fields.h"
#include "ondrel/record_codec.h"
#include "room/room_form_rules.h"
#include "window_kit/changed_fields.h"
#include "window_kit/form_edits.h"

namespace ondrel::editor {
namespace {

tobjrec Chest() {
    tobjrec r;
    r.name = "chest";
    r.kind = "object";
    r.hint = "An old chest";
    r.hotspotx = 4;
    r.events.Edit(2).event = "onclick";
    r.events.Edit(2).actions.Edit(5).command = "say";
    return r;
}

TEST(StoreChangedFields, TakesOnlyTheFieldsTheEditChanged) {
    struct Case {
        const char* what;
        std::function<void(tobjrec&)> edit, meanwhile, expect;
    };
    const Case cases[] = {
        {"another field changed meanwhile stays",
         [](tobjrec& r) { r.hint = "mine"; },
         [](tobjrec& r) { r.hotspotx = 33; },
         [](tobjrec& r) { r.hint = "mine", r.hotspotx = 33; }},
        {"a nested action changed meanwhile stays",
         [](tobjrec& r) { r.depth = 7; },
         [](tobjrec& r) { r.events.Edit(2).actions.Edit(5).command = "walkto"; },
         [](tobjrec& r) { r.depth = 7, r.events.Edit(2).actions.Edit(5).command = "walkto"; }},
        {"the same field changed on both sides: the edit wins",
         [](tobjrec& r) { r.hint = "mine"; },
         [](tobjrec& r) { r.hint = "theirs"; },
         [](tobjrec& r) { r.hint = "mine"; }},
        {"a shorter text replaces a longer one whole",
         [](tobjrec& r) { r.hint = "ab"; },
         [](tobjrec& r) { r.hint = "a much longer hint"; },
         [](tobjrec& r) { r.hint = "ab"; }},
        {"an edit that changed nothing stores nothing",
         [](tobjrec&) {},
         [](tobjrec& r) { r.name = "box", r.hint = "theirs"; },
         [](tobjrec& r) { r.name = "box", r.hint = "theirs"; }},
    };
    for (const auto& c : cases) {
        const tobjrec base = Chest();
        tobjrec edited = base, now = base, expected = base;
        c.edit(edited);
        c.meanwhile(now);
        c.meanwhile(expected);
        c.expect(expected);
        EXPECT_EQ(EncodeRecord(StoreChangedFields(base, edited, now)), EncodeRecord(expected))
            << c.what;
    }
}

TEST(StoreChangedFields, KeepsUntouchedTextByteForByte) {
    tobjrec base = Chest(), now = Chest();
    now.hint = "Truhe \xe4lt";  // not UTF-8
    tobjrec edited = base;
    edited.hotspoty = 9;
    const tobjrec out = StoreChangedFields(base, edited, now);
    EXPECT_EQ(out.hint, "Truhe \xe4lt");
    EXPECT_EQ(out.hotspoty, 9);
}

TEST(StoreChangedFields, CoversRoomsAndTheirSlots) {
    troomrec base;
    base.name = "hall";
    troomrec edited = base, now = base;
    edited.music = "theme";
    now.zones[3].used = true;
    now.zones[3].caption = "door";
    now.objects[29].objname = "hero";
    const troomrec out = StoreChangedFields(base, edited, now);
    EXPECT_EQ(out.music, "theme");
    EXPECT_TRUE(out.zones[3].used);
    EXPECT_EQ(out.zones[3].caption, "door");
    EXPECT_EQ(out.objects[29].objname, "hero");
}

// A form as a window reads its controls: the record's form, or the author's changes over it.
RoomForm Hall() {
    return {"hall", "theme", "Normal", true, false};
}

TEST(FormEdits, ARecordChangeReachesOnlyUntouchedFields) {
    FormEdits<RoomForm> edits;
    edits.Shown(Hall(), Hall());
    RoomForm typed = Hall();
    typed.music = "mine";
    EXPECT_TRUE(edits.Touched(&RoomForm::music, typed));
    EXPECT_FALSE(edits.Touched(&RoomForm::name, typed));

    RoomForm fresh = Hall();
    fresh.music = "theirs";
    fresh.name = "lobby";
    EXPECT_FALSE(edits.Follows(&RoomForm::music, fresh, typed));  // touched
    EXPECT_TRUE(edits.Follows(&RoomForm::name, fresh, typed));    // changed, untouched
    EXPECT_FALSE(edits.Follows(&RoomForm::weather, fresh, typed));  // unchanged

    // The window shows the new name and keeps the typed music.
    RoomForm shown = typed;
    shown.name = "lobby";
    edits.Reshown(fresh, typed, shown);
    EXPECT_TRUE(edits.Touched(&RoomForm::music, shown));
    EXPECT_FALSE(edits.Touched(&RoomForm::name, shown));
    EXPECT_EQ(edits.shown().music, "theirs");  // OK compares the music with the record's
}

TEST(FormEdits, ATouchedFieldStaysTouchedUntilItEqualsTheRecord) {
    FormEdits<RoomForm> edits;
    edits.Shown(Hall(), Hall());
    RoomForm typed = Hall();
    typed.showcursor = true;
    // A change of another field keeps the touched one touched.
    RoomForm fresh = Hall();
    fresh.weather = "Rain";
    RoomForm shown = typed;
    shown.weather = "Rain";
    edits.Reshown(fresh, typed, shown);
    EXPECT_TRUE(edits.Touched(&RoomForm::showcursor, shown));
    EXPECT_FALSE(edits.shown().showcursor);
    // The record comes to hold what the author chose: nothing is left to store.
    RoomForm again = fresh;
    again.showcursor = true;
    edits.Reshown(again, shown, shown);
    EXPECT_FALSE(edits.AnyTouched(shown));
}

// A control that cannot show the record's value (a chooser without that name) reads as it was
// shown, not as the record: it is untouched, and OK leaves the record's value alone.
TEST(FormEdits, WhatTheControlsReadBackIsTheUntouchedState) {
    FormEdits<RoomForm> edits;
    RoomForm record = Hall();
    record.music = "gone";
    RoomForm readback = record;
    readback.music = "";
    edits.Shown(record, readback);
    EXPECT_FALSE(edits.AnyTouched(readback));
    troomrec room;
    room.name = "hall";
    room.music = "gone";
    const troomrec out = StoreChangedFields(StoreRoomForm(room, edits.shown()),
                                            StoreRoomForm(room, readback), room);
    EXPECT_EQ(out.music, "gone");
}

TEST(FormEdits, ObjectFormListsEveryField) {
    // Copying the listed members of a form whose every field differs from the default gives
    // that form: a member missing from the list would leave a change untracked.
    ObjectForm b;
    b.name = b.hint = b.resobject = b.cursor = b.extmask = "x";
    b.sprite = b.invsprite = b.dropsprite = b.walkleft = b.walkright = b.walkup = "x";
    b.walkdown = b.standleft = b.standright = b.standup = b.standdown = "x";
    b.hotspotx = b.hotspoty = b.hintx = b.hinty = b.invhotspotx = b.invhotspoty = 1;
    b.perspective = true;
    b.minsize = b.maxsize = b.walkspeed = 1;
    b.collision = Collision::Mask;
    b.constdepth = false;
    b.depth = b.border = b.behinddepth = b.frontdepth = 1;
    b.animated = true;
    b.alpha = b.imagespeed = b.interval = 1;
    ObjectForm shown;
    std::apply([&](auto... field) { ((shown.*field = b.*field), ...); },
               FormFields<ObjectForm>::members);
    EXPECT_EQ(shown, b);
}

}  // namespace
}  // namespace ondrel::editor
