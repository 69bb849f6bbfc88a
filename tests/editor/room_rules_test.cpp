/*
 * Checks, without any widget, the pure room rules the editor relies on: perspective sizes, hit
 * tests on placed pictures, path arrows, draw order, zone centres, what a press on the room grabs,
 * how each gesture changes the record, and how new paths and picture sets are named. Each test
 * builds a room record through Room and Zone. It then calls one rule, or a press, move and release
 * in that order. Finally it compares the record or gesture with tables of numbers traced by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/room_gestures.h"

namespace ondrel::editor {
namespace {

// The defaults give a band from y 0 to 320 scaled from 75 to 100 percent; every other field keeps
// the record's own default.
troomrec Room(int miny = 0, int maxy = 320, int minsize = 75, int maxsize = 100) {
    troomrec room;
    room.name = "hall";
    room.miny = miny;
    room.maxy = maxy;
    room.minsize = minsize;
    room.maxsize = maxsize;
    return room;
}

tzonerec Zone(int left, int top, int right, int bottom, int destx, int desty) {
    tzonerec zone;
    // Marks the slot used, since StartZone and AddTemplateZone pass over used slots.
    zone.used = true;
    zone.left = left;
    zone.top = top;
    zone.right = right;
    zone.bottom = bottom;
    zone.destx = destx;
    zone.desty = desty;
    return zone;
}

// Size runs on the straight line through (miny, minsize) and (maxy, maxsize). With 100..300 and
// 50..100, y 200 gives 50 + 50 * 100 / 200 = 75. Points outside the band are not clamped: y 400
// gives 125 and y 0 gives 25. When miny equals maxy there is no slope, and every y gets maxsize.
TEST(PerspectiveSize, FollowsTheLineWithoutClampingAndSurvivesAFlatBand) {
    struct Case {
        int miny, maxy, minsize, maxsize, y, size;
    } cases[] = {
        {100, 300, 50, 100, 200, 75},  {100, 300, 50, 100, 300, 100},
        {100, 300, 50, 100, 400, 125}, {100, 300, 50, 100, 0, 25},
        {0, 4, 0, 2, 3, 2},            {0, 4, 0, 2, 1, 0},  // halves to even: 1.5 and 0.5
        {200, 200, 50, 90, 100, 90},   {200, 200, 50, 90, 200, 90},  // miny = maxy
    };
    for (const Case& c : cases)
        EXPECT_EQ(PerspectiveSize(Room(c.miny, c.maxy, c.minsize, c.maxsize), c.y), c.size)
            << c.miny << ".." << c.maxy << " at " << c.y;
}

TEST(PerspectiveSize, OnlyTheMainCharacterTakesIt) {
    troomrec room = Room(100, 300, 50, 100);
    // The main character's name is passed in; only the object with that name takes the size for y
    // 200, which is 75, and the other keeps its 100.
    room.objects[0] = {"hero", 0, 200, 0, 100};
    room.objects[1] = {"tree", 0, 200, 0, 100};
    ApplyPerspective(room, "hero");
    EXPECT_EQ(room.objects[0].size, 75);
    EXPECT_EQ(room.objects[1].size, 100);
}

TEST(ObjectHit, RectangleReachesUnroundedEdgesAndWithoutGizmoNeedsOpaquePixel) {
    // A 4 x 4 picture, hotspot (2, 2), opaque only in its top-left pixel.
    PlacedPicture picture{2, 2, 4, 4, [](int x, int y) { return x == 0 && y == 0; }};
    struct Case {
        int size, px, py;
        bool gizmo, strict, hit;
    } cases[] = {
        {100, 8, 18, true, false, true},    // top-left corner: left = 10 - 2
        {100, 12, 22, true, false, true},   // right = left + w, edges included
        {100, 13, 18, true, false, false},  // past the right edge
        {100, 8, 18, true, true, false},    // the pointer shape leaves edges out
        {100, 9, 19, true, true, true},
        {100, 8, 18, false, false, true},   // opaque pixel
        {100, 9, 19, false, false, false},  // transparent pixel
        {200, 6, 16, false, false, true},   // left = 10 - 4; picture pixel (0, 0)
        {200, 9, 16, false, false, false},  // picture pixel nearest(1.5) = 2
        {200, 14, 24, true, false, true},   // right = 6 + 8
    };
    // The chest stands at (10, 20), so at 100% its picture covers 8..12 x 18..22 with both edges
    // counted. At 200% it covers 6..14 x 16..24, and a view point maps back by (p - left) / 2
    // rounded to nearest, so x 9 gives 1.5 and picture pixel 2. With the gizmo flag only the
    // rectangle counts; without it the mapped pixel must be opaque.
    for (const Case& c : cases) {
        troomobjrec placed{"chest", 10, 20, 0, c.size};
        EXPECT_EQ(ObjectHit(placed, picture, c.px, c.py, c.gizmo, c.strict), c.hit)
            << c.size << "% at " << c.px << "," << c.py << " gizmo " << c.gizmo;
    }
    // A default record is not hit, even with the gizmo on and strict left at its default.
    EXPECT_FALSE(ObjectHit(troomobjrec{}, picture, 0, 0, true));
}

TEST(PathArrowHead, StrokesStartThirtyPixelsBeforeTheEnd) {
    struct Case {
        int sx, sy, ex, ey;
        PointI left, right;
    } cases[] = {
        {0, 0, 100, 0, {70, -10}, {70, 10}},
        {0, 0, 30, 40, {16, 13}, {8, 19}},
        {100, 50, 100, 0, {95, 30}, {105, 30}},
    };
    // Along the horizontal path the strokes end at x 70, 30 px short of the end and 10 px to
    // either side; the other rows are traced values for a slanted and an upward path.
    for (const Case& c : cases) {
        tpathrec path{"path0", "", c.sx, c.sy, c.ex, c.ey};
        ArrowHead head = PathArrowHead(path);
        EXPECT_EQ(head.left, c.left) << c.ex << "," << c.ey;
        EXPECT_EQ(head.right, c.right) << c.ex << "," << c.ey;
    }
    // A path of zero length, or one with an empty name, is not drawn.
    EXPECT_FALSE(PathDrawn({"path0", "", 5, 5, 5, 5}));
    EXPECT_TRUE(PathDrawn({"path0", "", 5, 5, 50, 5}));
    EXPECT_FALSE(PathDrawn({"", "", 5, 5, 50, 5}));
}

TEST(DrawOrder, HighestDepthFirstEqualDepthsInSlotOrder) {
    // Slots left at 0 have depth 0, so the order is 1 (10), then 0 and 2 (5, in slot order), then
    // 3 and every other zero slot, with slot 4 at -3 last.
    std::array<int, 30> depths{};
    depths[0] = 5;
    depths[1] = 10;
    depths[2] = 5;
    depths[4] = -3;
    std::vector<int> order = DrawOrder(depths);
    std::vector<int> head(order.begin(), order.begin() + 4);
    EXPECT_EQ(head, (std::vector<int>{1, 0, 2, 3}));
    EXPECT_EQ(order.back(), 4);
}

TEST(ZoneCentre, HalvesCutTowardZero) {
    // The centre is left + (right - left) / 2 with integer division, so 0 + 31 / 2 = 15 and, for
    // the backwards zone, 10 + (-5) / 2 = 8.
    EXPECT_EQ(ZoneCentre(Zone(0, 0, 31, 479, 0, 0)), (PointI{15, 239}));
    EXPECT_EQ(ZoneCentre(Zone(10, 10, 5, 3, 0, 0)), (PointI{8, 7}));  // -2.5 and -3.5
}

// The press tests on one room: objects in slots 3 and 7 under (100, 100), a zone 90..200 x
// 90..200 with its destination at (150, 150), a path from (300, 300) to (400, 300).
struct PressCase {
    const char* what;
    int px, py;
    // Lists the slots whose picture lies under the pointer; the object, zone and path fields
    // expect gesture indices, with -1 for none.
    std::vector<int> hitobjects;
    std::string gesture;
    int object, zone, path;
    PointI grab;
    RoomTab tab;
};

// The highest hit slot wins among objects, and grab is the press minus the item's origin, as 50 -
// 98 = -48 for the crate. A later zone hit renames the gesture and sets grab to 100 - 90 = 10, but
// keeps the object index from before. Corner grips reach 2 px, so 92 grabs the corner and 93 the
// zone's body.
TEST(PressOnRoom, TestsRunInOrderAndLaterHitsReplaceTheGesture) {
    troomrec room = Room();
    room.objects[3] = {"barrel", 95, 90, 0, 100};
    room.objects[7] = {"crate", 98, 99, 0, 100};
    room.zones[2] = Zone(90, 90, 200, 200, 150, 150);
    room.zones[4] = Zone(500, 500, 400, 400, 600, 600);  // drawn up and to the left
    room.paths[1] = {"path1", "<left>", 300, 300, 400, 300};
    // Between the backwards zone's edges the body test finds nothing, yet corners still grab by
    // field: (401, 499) lies next to right 400 and top 500, so it is the top-right corner.
    const PressCase cases[] = {
        {"two objects: the higher slot", 50, 50, {3, 7}, "holding_object", 7, -1, -1, {-48, -49},
         RoomTab::Objects},
        {"object and zone: the zone wins", 100, 100, {3, 7}, "holding_zone", 7, 2, -1, {10, 10},
         RoomTab::Zones},
        {"2 px from the top-left corner", 92, 92, {}, "moving_zone_topleft", -1, 2, -1, {2, 2},
         RoomTab::Zones},
        {"3 px from the top-left corner", 93, 93, {}, "holding_zone", -1, 2, -1, {3, 3},
         RoomTab::Zones},
        {"bottom-right corner", 201, 199, {}, "moving_zone_bottomright", -1, 2, -1, {},
         RoomTab::Zones},
        {"destination square edge", 155, 145, {}, "holding_zone_global", -1, 2, -1, {5, -5},
         RoomTab::Zones},
        {"path start", 296, 305, {}, "moving_path_start", -1, -1, 1, {}, RoomTab::Paths},
        {"path end", 404, 296, {}, "moving_path_end", -1, -1, 1, {}, RoomTab::Paths},
        {"inside a backwards zone: no grab", 450, 450, {}, "", -1, -1, -1, {}, RoomTab::None},
        {"corner of a backwards zone", 401, 499, {}, "moving_zone_topright", -1, 4, -1, {},
         RoomTab::Zones},
        {"destination of a backwards zone", 600, 596, {}, "holding_zone_global", -1, 4, -1,
         {0, -4}, RoomTab::Zones},
    };
    for (const PressCase& c : cases) {
        // Hits are given per slot, so the press needs no pictures.
        std::vector<bool> hit(30);
        for (int slot : c.hitobjects) hit[slot] = true;
        RoomGesture gesture;
        RoomTab tab = PressOnRoom(room, hit, c.px, c.py, gesture);
        EXPECT_EQ(gesture.name, c.gesture) << c.what;
        EXPECT_EQ(gesture.object, c.object) << c.what;
        EXPECT_EQ(gesture.zone, c.zone) << c.what;
        EXPECT_EQ(gesture.path, c.path) << c.what;
        // A zero grab in the table means the row does not check grab.
        if (c.grab != PointI{}) {
            EXPECT_EQ(gesture.grab, c.grab) << c.what;
        }
        EXPECT_EQ(tab, c.tab) << c.what;
    }
}

TEST(PressOnRoom, SelectedZoneStaysWhenAPathIsHit) {
    troomrec room = Room();
    room.paths[0] = {"path0", "", 10, 10, 60, 10};
    RoomGesture gesture;
    gesture.zone = 3;
    // PressOnRoom updates the gesture it is given, so the zone chosen before stays while the path
    // end at (60, 10) sets path 0.
    PressOnRoom(room, std::vector<bool>(30), 60, 10, gesture);
    EXPECT_EQ(gesture.zone, 3);
    EXPECT_EQ(gesture.path, 0);
}

TEST(Gestures, DrawnZoneStartsAtFiftyFiftyAndEndsWithOrderedCorners) {
    troomrec room = Room();
    room.zones[0] = Zone(0, 0, 10, 10, 0, 0);
    room.zones[1].caption = "door";  // a slot's old fields stay
    RoomGesture gesture;
    // StartZone takes the first unused slot, 1 here. The press point becomes the top-left corner,
    // the destination is set to (50, 50), and the gesture drags the bottom-right corner.
    ASSERT_TRUE(StartZone(room, 200, 150, gesture));
    EXPECT_EQ(gesture.zone, 1);
    EXPECT_EQ(gesture.name, "moving_zone_bottomright");
    EXPECT_EQ(room.zones[1].destx, 50);
    EXPECT_EQ(room.zones[1].desty, 50);
    MoveGesture(room, 120, 100, gesture);
    EXPECT_EQ(room.zones[1].right, 120);
    // The move set right 120 and bottom 100, so on release the reversed edges are swapped: left
    // 200 and right 120 become 120 and 200, and top 150 and bottom 100 become 100 and 150.
    ReleaseGesture(room, gesture);
    const tzonerec& zone = room.zones[1];
    EXPECT_EQ((std::array{zone.left, zone.top, zone.right, zone.bottom}),
              (std::array{120, 100, 200, 150}));
    EXPECT_EQ(zone.caption, "door");
    EXPECT_TRUE(zone.used);
}

TEST(Gestures, EveryMoveChangesOnlyItsFields) {
    struct Case {
        std::string gesture;
        std::function<std::array<int, 4>(const troomrec&)> fields;
        std::array<int, 4> after;
    } cases[] = {
        {"holding_object", [](const troomrec& r) {
             return std::array{r.objects[0].x, r.objects[0].y, r.objects[0].size, 0};
         }, {37, 58, 100, 0}},
        {"holding_zone", [](const troomrec& r) {
             const tzonerec& z = r.zones[0];
             return std::array{z.left, z.top, z.right, z.bottom};
         }, {37, 58, 137, 108}},
        {"holding_zone_global", [](const troomrec& r) {
             return std::array{r.zones[0].destx, r.zones[0].desty, r.zones[0].left, 0};
         }, {37, 58, 10, 0}},
        {"moving_zone_topright", [](const troomrec& r) {
             const tzonerec& z = r.zones[0];
             return std::array{z.left, z.top, z.right, z.bottom};
         }, {10, 60, 40, 70}},
        {"moving_zone_bottomleft", [](const troomrec& r) {
             const tzonerec& z = r.zones[0];
             return std::array{z.left, z.top, z.right, z.bottom};
         }, {40, 20, 110, 60}},
        {"moving_path_start", [](const troomrec& r) {
             const tpathrec& p = r.paths[0];
             return std::array{p.startx, p.starty, p.endx, p.endy};
         }, {40, 60, 9, 9}},
        {"point_miny", [](const troomrec& r) { return std::array{r.miny, r.maxy, 0, 0}; },
         {60, 320, 0, 0}},
        {"point_maxy", [](const troomrec& r) { return std::array{r.miny, r.maxy, 0, 0}; },
         {0, 60, 0, 0}},
        {"test_clips", [](const troomrec& r) {
             return std::array{r.objects[kTestSlot].x, r.objects[kTestSlot].y, 0, 0};
         }, {40, 60, 0, 0}},
    };
    for (const Case& c : cases) {
        troomrec room = Room();
        room.objects[0] = {"chest", 5, 5, 0, 100};
        room.zones[0] = Zone(10, 20, 110, 70, 30, 30);
        room.paths[0] = {"path0", "", 1, 1, 9, 9};
        // Every row starts from the same room and moves to (40, 60) with grab (3, 2). Holding
        // gestures subtract the grab, 40 - 3 = 37 and 60 - 2 = 58, and a held zone keeps its 100 x
        // 50 size. Corner, path, band and test_clips gestures put the point down as it is.
        RoomGesture gesture{c.gesture, 0, 0, 0, {3, 2}};
        MoveGesture(room, 40, 60, gesture);
        EXPECT_EQ(c.fields(room), c.after) << c.gesture;
    }
}

TEST(Gestures, ReleaseKeepsWhatChangedElsewhereDuringTheDrag) {
    // drawn is the working copy the drag moved. record is the room as edited elsewhere meanwhile,
    // with a new caption, zone 3 and object 4. KeepGestureItem copies into it only the gesture's
    // own item: object 2, zone 1 or miny.
    troomrec drawn = Room();
    drawn.objects[2] = {"chest", 5, 5, 0, 100};
    drawn.zones[1] = Zone(10, 20, 110, 70, 30, 30);
    troomrec record = drawn;
    record.caption = "typed meanwhile";
    record.zones[3] = Zone(1, 1, 5, 5, 2, 2);
    record.objects[4] = {"lamp", 1, 1, 0, 100};
    drawn.objects[2].x = 80;
    drawn.zones[1].left = 0;
    drawn.miny = 44;
    struct Case {
        RoomGesture gesture;
        std::function<bool(const troomrec&)> took;
    } cases[] = {
        {{"holding_object", 2, -1, -1, {}}, [](const troomrec& r) { return r.objects[2].x == 80; }},
        {{"moving_zone_topleft", -1, 1, -1, {}}, [](const troomrec& r) { return r.zones[1].left == 0; }},
        {{"point_miny", -1, -1, -1, {}}, [](const troomrec& r) { return r.miny == 44; }},
    };
    for (const Case& c : cases) {
        troomrec after = record;
        KeepGestureItem(after, drawn, c.gesture);
        EXPECT_TRUE(c.took(after)) << c.gesture.name;
        EXPECT_EQ(after.caption, "typed meanwhile") << c.gesture.name;
        EXPECT_TRUE(after.zones[3].used) << c.gesture.name;
        EXPECT_EQ(after.objects[4].objname, "lamp") << c.gesture.name;
        // Putting back all three dragged fields must give the record again, which shows nothing
        // else was copied from drawn.
        troomrec untouched = after;
        untouched.objects[2] = record.objects[2];
        untouched.zones[1] = record.zones[1];
        untouched.miny = record.miny;
        EXPECT_EQ(untouched, record) << c.gesture.name << " took more than its item";
    }
}

TEST(Gestures, DrawnPathsAreNamedByTheirSlot) {
    troomrec room = Room();
    RoomGesture gesture;
    // StartPath takes the first slot with an empty name and names it from the slot number, so slot
    // 0, once freed, becomes path0 again. Start and end both sit at the press point, as startx 1
    // and endy 2 show.
    ASSERT_TRUE(StartPath(room, 5, 6, gesture));
    ASSERT_TRUE(StartPath(room, 7, 8, gesture));
    EXPECT_EQ(room.paths[0].name, "path0");
    EXPECT_EQ(room.paths[1].name, "path1");
    EXPECT_EQ(gesture.name, "moving_path_end");
    room.paths[0].name.clear();
    ASSERT_TRUE(StartPath(room, 1, 2, gesture));
    EXPECT_EQ(room.paths[0].name, "path0");
    EXPECT_EQ((std::array{room.paths[0].startx, room.paths[0].endy}), (std::array{1, 2}));
    for (auto& path : room.paths) path.name = "taken";
    troomrec full = room;
    // With every path named, or every zone used, StartPath and StartZone return false,
    // AddTemplateZone returns -1, and the paths stay as they were.
    EXPECT_FALSE(StartPath(room, 1, 2, gesture));
    for (auto& zone : room.zones) zone.used = true;
    EXPECT_FALSE(StartZone(room, 1, 2, gesture));
    EXPECT_EQ(AddTemplateZone(room, *FindZoneTemplate("Std left")), -1);
    EXPECT_EQ(room.paths, full.paths);
}

TEST(ZoneTemplates, StandardZonesWhateverTheRoomAndCustomIsDrawn) {
    // Custom has no template, since it is drawn by hand.
    EXPECT_FALSE(FindZoneTemplate("Custom"));
    troomrec room = Room();
    room.zones[0].used = true;
    room.zones[1].fade = true;
    // Zone 0 is used, so the first template takes slot 1 and the second slot 2. Slot 1 keeps the
    // fade set on it beforehand, and the coordinates are fixed numbers, not taken from the room
    // record.
    int right = AddTemplateZone(room, *FindZoneTemplate("Std right"));
    int left = AddTemplateZone(room, *FindZoneTemplate("Std left"));
    ASSERT_EQ(right, 1);
    ASSERT_EQ(left, 2);
    const tzonerec& r = room.zones[1];
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom, r.destx, r.desty}),
              (std::array{768, 0, 799, 479, 799, 239}));
    EXPECT_TRUE(r.fade);
    const tzonerec& l = room.zones[2];
    EXPECT_EQ((std::array{l.left, l.top, l.right, l.bottom, l.destx, l.desty}),
              (std::array{0, 0, 31, 479, 0, 239}));
}

TEST(NewPictureSetName, SmallestFreeNumberByExactName) {
    using Files = std::vector<std::string>;
    // Numbers count from 0, and a name is taken only by an exact match, so Sprite0.dxg and
    // sprite0.png leave sprite0.dxg free.
    EXPECT_EQ(NewPictureSetName({}), "sprite0.dxg");
    EXPECT_EQ(NewPictureSetName(Files{"sprite0.dxg", "sprite2.dxg"}), "sprite1.dxg");
    EXPECT_EQ(NewPictureSetName(Files{"Sprite0.dxg", "sprite0.png"}), "sprite0.dxg");
}

}  // namespace
}  // namespace ondrel::editor
