/*
 * Draws every picture of the demo game on a Canvas: characters, room backgrounds, walk masks,
 * objects, inventory icons, cursors and interface panels. Each function makes a new Canvas filled
 * with a base colour and paints shapes in order, so later shapes cover earlier ones, then returns
 * the canvas's image. Pictures with see-through parts start from kClear and may punch holes by
 * painting kClear again. Walk masks start from black and paint kWalkable over the ground the hero
 * may use. Text is placed with PixelTextWidth so that labels come out centred.
 */
#include "demo/art.h"

#include "demo/canvas.h"
#include "demo/pixel_font.h"

namespace ondrel::demo {

namespace {

// Rgb always sets the alpha byte to 0xFF, so kClear is opaque black and any see-through effect
// rests on the colour alone.
constexpr uint32_t kClear = Rgb(0, 0, 0);  // keyed out: black is the transparent colour
// Differs from the black mask background only in its lowest byte, the blue channel, which is 1.
constexpr uint32_t kWalkable = Rgb(0, 0, 1);
constexpr uint32_t kSkin = Rgb(236, 188, 150);
constexpr uint32_t kOutline = Rgb(30, 24, 20);

}  // namespace

Image CharacterFrame(Facing facing, int step, bool walking, uint32_t coat, uint32_t hair) {
    Canvas c(kHeroWidth, kHeroHeight, kClear);
    // Only steps 1 and 3 move the limbs, by +4 and -4; steps 0 and 2 and standing give 0. For
    // example, step 1 in a side view ends one leg at x 20 and the other at x 12.
    const int swing = walking ? (step == 1 ? 4 : step == 3 ? -4 : 0) : 0;
    const bool side = facing == Facing::kLeft || facing == Facing::kRight;
    // Legs.
    if (side) {
        // Both side legs start at the hip (16, 44) and end at row 62, spreading in opposite
        // directions; the two shades keep them apart.
        c.Line(16, 44, 16 + swing, 62, Rgb(50, 50, 90), 4);
        c.Line(16, 44, 16 - swing, 62, Rgb(40, 40, 80), 4);
    } else {
        // Seen from the front or back, legs cannot swing sideways, so the leg that steps forward
        // is drawn 2 rows shorter instead: the left one for positive swing, the right one for
        // negative.
        c.Rect(10, 44, 5, 18 - (swing > 0 ? 2 : 0), Rgb(50, 50, 90));
        c.Rect(17, 44, 5, 18 - (swing < 0 ? 2 : 0), Rgb(50, 50, 90));
    }
    // Body and arms.
    c.Rect(8, 22, 16, 24, coat);
    // The side arm follows the second, darker leg, so it swings against the first leg.
    if (side) {
        c.Line(16, 24, 16 - swing, 40, coat, 4);
    } else {
        // The front arms hang from the body's edges and their hands move by swing/2, which is ±2
        // rows, in opposite directions.
        c.Line(8, 24, 5, 40 + swing / 2, coat, 4);
        c.Line(23, 24, 26, 40 - swing / 2, coat, 4);
    }
    // Head.
    c.Ellipse(16, 12, 8, 9, kSkin);
    // The hair cap is drawn after the face so that it covers the top of the head.
    c.Ellipse(16, 6, 8, 4, hair);
    // Each facing adds its own details on top of the shared head.
    switch (facing) {
        case Facing::kDown:
            c.Rect(12, 11, 2, 2, kOutline);
            c.Rect(18, 11, 2, 2, kOutline);
            c.Rect(14, 16, 4, 1, Rgb(160, 80, 70));
            break;
        case Facing::kUp:
            // A larger hair ellipse hides the face, showing the back of the head.
            c.Ellipse(16, 10, 8, 7, hair);
            break;
        case Facing::kLeft:
            // One eye near the left edge and a block of hair on the right side of the head for the
            // back; the kRight case mirrors this.
            c.Rect(10, 11, 2, 2, kOutline);
            c.Rect(19, 4, 6, 10, hair);
            break;
        case Facing::kRight:
            c.Rect(20, 11, 2, 2, kOutline);
            c.Rect(7, 4, 6, 10, hair);
            break;
    }
    return c.image();
}

// Sky in rows 0..169, hills ending on row 170, grass over the remaining 230 rows. The path is wide
// at the bottom (x 250..390) and narrows to x 300..340 at row 180 for perspective; the hall's door
// at x 580..599, rows 145..179, lies inside the garden's exit zone.
Image GardenBackground() {
    Canvas c(kRoomWidth, kRoomHeight, kClear);
    c.VerticalGradient(0, 0, kRoomWidth, 170, Rgb(90, 140, 210), Rgb(190, 215, 240));
    c.Polygon({0, 170, 120, 110, 260, 160, 400, 100, 560, 150, 640, 120, 640, 170},
              Rgb(90, 120, 110));
    c.VerticalGradient(0, 170, kRoomWidth, 230, Rgb(70, 150, 60), Rgb(40, 110, 40));
    c.Polygon({250, 400, 390, 400, 340, 180, 300, 180}, Rgb(180, 160, 120));  // the path
    c.Rect(560, 120, 60, 60, Rgb(150, 90, 60));                               // the hall
    c.Polygon({550, 120, 630, 120, 590, 90}, Rgb(120, 40, 40));
    c.Rect(580, 145, 20, 35, Rgb(70, 40, 20));
    return c.image();
}

// Wall in rows 0..199 with a pillar every 80 pixels, floor below with a plank line every 30 rows
// from row 220.
Image HallBackground() {
    Canvas c(kRoomWidth, kRoomHeight, kClear);
    c.VerticalGradient(0, 0, kRoomWidth, 200, Rgb(140, 110, 90), Rgb(110, 85, 70));
    for (int x = 0; x < kRoomWidth; x += 80) c.Rect(x, 0, 4, 200, Rgb(90, 70, 55));
    c.VerticalGradient(0, 200, kRoomWidth, 200, Rgb(120, 80, 50), Rgb(80, 50, 30));
    for (int y = 220; y < kRoomHeight; y += 30) c.Rect(0, y, kRoomWidth, 2, Rgb(70, 45, 28));
    c.Rect(40, 60, 90, 70, Rgb(60, 90, 150));  // a window
    // The window's bar sits at x 83..86, the middle of the window's x 40..129.
    c.Rect(83, 60, 4, 70, Rgb(90, 70, 55));
    return c.image();
}

// Stone wall of bricks on a dark gradient, then the floor from row 220 and the stairs that the
// cellar's exit zone covers.
Image CellarBackground() {
    Canvas c(kRoomWidth, kRoomHeight, kClear);
    c.VerticalGradient(0, 0, kRoomWidth, kRoomHeight, Rgb(60, 60, 70), Rgb(25, 25, 30));
    // Brick rows are 24 apart and every second row is shifted by 30: row 10 starts at x 0, row 34
    // at x 30, row 58 at x 0. Bricks of 56x20 leave 4-pixel joints.
    for (int y = 10; y < 220; y += 24)
        for (int x = (y / 24) % 2 * 30; x < kRoomWidth; x += 60)
            c.Rect(x, y, 56, 20, Rgb(75, 72, 80));
    c.VerticalGradient(0, 220, kRoomWidth, 180, Rgb(55, 50, 45), Rgb(35, 30, 28));
    // Each step is 3 pixels further right and 6 narrower, so every step stays centred on x 320
    // (290 + 3s + (60 - 6s)/2), and each is 8 darker per channel.
    for (int step = 0; step < 5; ++step)  // the stairs up to the hall
        c.Rect(290 + step * 3, 200 + step * 8, 60 - step * 6, 8,
               Rgb(95 - step * 8, 85 - step * 8, 75 - step * 8));
    return c.image();
}

// The menu picture is 640x480, the full screen, unlike the 640x400 rooms.
Image MenuBackground() {
    Canvas c(640, 480, kClear);
    c.VerticalGradient(0, 0, 640, 480, Rgb(20, 30, 60), Rgb(60, 30, 70));
    // 60 stars at fixed pseudo-random spots (i*97 mod 640, i*53 mod 200), the same each run.
    for (int i = 0; i < 60; ++i) c.Rect((i * 97) % 640, (i * 53) % 200, 2, 2, Rgb(230, 230, 200));
    const char* title = "ONDREL DEMO";
    DrawPixelText(c, 320 - PixelTextWidth(title, 6) / 2, 50, title, Rgb(240, 210, 120), 6);
    return c.image();
}

// Walkable rows 190..399 match the garden's miny of 190 in demo_rooms.
Image GardenMask() {
    Canvas c(kRoomWidth, kRoomHeight, Rgb(0, 0, 0));
    c.Polygon({0, 400, 640, 400, 640, 190, 0, 190}, kWalkable);
    // The fountain's basin with its rim, and room for the hero's feet around it.
    c.Ellipse(470, 306, 64, 26, Rgb(0, 0, 0));
    return c.image();
}

Image HallMask() {
    Canvas c(kRoomWidth, kRoomHeight, Rgb(0, 0, 0));
    // Rows 215..399, matching the hall's miny of 215.
    c.Rect(0, 215, kRoomWidth, 185, kWalkable);
    return c.image();
}

Image CellarMask() {
    Canvas c(kRoomWidth, kRoomHeight, Rgb(0, 0, 0));
    // A trapezoid from x 80..560 at row 230 widening to x 40..600 at the bottom; 230 matches the
    // cellar's miny.
    c.Polygon({40, 400, 600, 400, 560, 230, 80, 230}, kWalkable);
    return c.image();
}

Image TreePicture() {
    Canvas c(120, 220, kClear);
    c.Rect(50, 110, 20, 110, Rgb(100, 70, 40));
    c.Ellipse(60, 70, 58, 62, Rgb(40, 120, 50));
    c.Ellipse(40, 90, 30, 28, Rgb(50, 140, 60));
    c.Ellipse(82, 60, 28, 26, Rgb(60, 150, 70));
    return c.image();
}

// Three jets from the spout at (55, 20) end at x 35, 55 and 75. Their lengths cycle through 8, 13
// and 18 shifted by one per jet, so each step moves the longest jet: step 0 gives 8, 13, 18 and
// step 1 gives 13, 18, 8.
Image FountainFrame(int step) {
    Canvas c(110, 80, kClear);
    c.Ellipse(55, 62, 52, 16, Rgb(150, 150, 160));
    c.Ellipse(55, 60, 44, 11, Rgb(70, 120, 200));
    c.Rect(50, 20, 10, 40, Rgb(150, 150, 160));
    for (int i = 0; i < 3; ++i) {
        int h = 8 + ((step + i) % 3) * 5;
        c.Line(55, 20, 35 + i * 20, 20 + h, Rgb(160, 200, 250), 2);
    }
    return c.image();
}

Image GhostPicture() {
    Canvas c(48, 64, kClear);
    c.Ellipse(24, 22, 20, 20, Rgb(230, 240, 255));
    c.Rect(4, 22, 40, 34, Rgb(230, 240, 255));
    // Four small ellipses at x 9, 19, 29 and 39 along row 56 make the wavy hem below the body.
    for (int i = 0; i < 4; ++i) c.Ellipse(9 + i * 10, 56, 5, 6, Rgb(230, 240, 255));
    c.Ellipse(16, 20, 3, 5, Rgb(40, 40, 60));
    c.Ellipse(32, 20, 3, 5, Rgb(40, 40, 60));
    return c.image();
}

Image KeyPicture(bool small) {
    // The same drawing at single or double size: every coordinate and size is multiplied by s.
    const int s = small ? 1 : 2;
    Canvas c(24 * s, 12 * s, kClear);
    c.Ellipse(5 * s, 6 * s, 4 * s, 4 * s, Rgb(230, 190, 60));
    // Painting kClear inside the ring leaves a hole in the key's bow.
    c.Ellipse(5 * s, 6 * s, 2 * s, 2 * s, kClear);
    c.Rect(9 * s, 5 * s, 14 * s, 2 * s, Rgb(230, 190, 60));
    c.Rect(19 * s, 7 * s, 2 * s, 3 * s, Rgb(230, 190, 60));
    return c.image();
}

Image StonePicture(bool small) {
    const int s = small ? 1 : 2;
    Canvas c(20 * s, 14 * s, kClear);
    c.Ellipse(10 * s, 7 * s, 9 * s, 6 * s, Rgb(130, 130, 135));
    c.Ellipse(7 * s, 5 * s, 3 * s, 2 * s, Rgb(170, 170, 175));
    return c.image();
}

Image RopePicture(bool small) {
    const int s = small ? 1 : 2;
    Canvas c(22 * s, 22 * s, kClear);
    c.Ellipse(11 * s, 11 * s, 10 * s, 10 * s, Rgb(190, 150, 90));
    c.Ellipse(11 * s, 11 * s, 6 * s, 6 * s, kClear);
    return c.image();
}

Image HookPicture(bool small) {
    const int s = small ? 1 : 2;
    Canvas c(24 * s, 24 * s, kClear);
    // The rope's loop at the top left with a hole, and the stone at the bottom right overlapping
    // it.
    c.Ellipse(9 * s, 9 * s, 8 * s, 8 * s, Rgb(190, 150, 90));
    c.Ellipse(9 * s, 9 * s, 5 * s, 5 * s, kClear);
    c.Ellipse(17 * s, 17 * s, 6 * s, 5 * s, Rgb(130, 130, 135));
    return c.image();
}

// The frame colour fills the picture; the inner panel leaves 6 pixels of frame at the top and
// sides.
Image DoorPicture(bool open) {
    Canvas c(70, 130, kClear);
    c.Rect(0, 0, 70, 130, Rgb(90, 60, 35));
    if (open) {
        // Open: a dark doorway with the leaf turned against the left edge, 14 pixels wide.
        c.Rect(6, 6, 58, 124, Rgb(20, 15, 10));
        c.Rect(6, 6, 14, 124, Rgb(120, 80, 45));
    } else {
        c.Rect(6, 6, 58, 124, Rgb(130, 90, 50));
        c.Ellipse(54, 70, 4, 4, Rgb(220, 190, 80));
    }
    return c.image();
}

Image ChestPicture(bool open) {
    Canvas c(64, 48, kClear);
    c.Rect(2, 18, 60, 30, Rgb(120, 70, 30));
    c.Rect(2, 30, 60, 3, Rgb(200, 170, 60));
    if (open) {
        c.Rect(6, 18, 52, 8, Rgb(30, 18, 8));                       // the empty inside
        // The raised lid is a trapezoid standing on the body's top edge at row 18.
        c.Polygon({2, 18, 62, 18, 58, 2, 6, 2}, Rgb(140, 85, 40));  // the lid, raised
    } else {
        c.Rect(2, 8, 60, 12, Rgb(140, 85, 40));
    }
    return c.image();
}

Image ButtonPicture(const std::string& label, int width) {
    // The fill colour is left as a 2-pixel border around the inner face.
    Canvas c(width, 36, Rgb(60, 50, 90));
    c.Rect(2, 2, width - 4, 32, Rgb(100, 80, 150));
    // Scale 3 unless the label then leaves less than 4 pixels on each side.
    const int scale = PixelTextWidth(label, 3) <= width - 8 ? 3 : 2;  // longer words smaller
    // The text's top row is 18 - 7*scale/2 in integers: 8 at scale 3, 11 at scale 2.
    DrawPixelText(c, (width - PixelTextWidth(label, scale)) / 2, 18 - 7 * scale / 2, label,
                  Rgb(250, 240, 200), scale);
    return c.image();
}

Image SlotFramePicture() {
    Canvas c(136, 104, Rgb(200, 180, 120));
    // The black inside is 128x96, the same numbers the save and menu buttons pass to savelastgs.
    c.Rect(4, 4, 128, 96, Rgb(10, 10, 10));
    DrawPixelText(c, 68 - PixelTextWidth("EMPTY", 2) / 2, 45, "EMPTY", Rgb(120, 120, 120), 2);
    return c.image();
}

Image LampFrame(int step) {
    Canvas c(30, 60, kClear);
    c.Rect(13, 20, 4, 40, Rgb(60, 60, 60));
    // For steps 0..3 the flame's x radius is 9, 12, 9, 12, its y radius 10, 12, 14, 10, and its
    // green falls 200, 170, 140, 110.
    c.Ellipse(15, 14, 9 + step % 2 * 3, 10 + step % 3 * 2, Rgb(255, 200 - step * 30, 60));
    return c.image();
}

Image HeadPicture() {
    // Filled with a dark backdrop rather than kClear, so the portrait is a solid square.
    Canvas c(48, 48, Rgb(40, 30, 30));
    c.Ellipse(24, 26, 16, 18, kSkin);
    c.Ellipse(24, 42, 14, 8, Rgb(230, 230, 230));  // beard
    c.Rect(16, 22, 3, 3, kOutline);
    c.Rect(29, 22, 3, 3, kOutline);
    c.Ellipse(24, 10, 16, 6, Rgb(200, 200, 200));
    return c.image();
}

Image ArrowCursor() {
    Canvas c(16, 20, kClear);
    // The tip is at (0, 0), where demo_game puts the arrow's hotspot.
    c.Polygon({0, 0, 0, 16, 4, 12, 8, 19, 10, 18, 6, 11, 12, 11}, Rgb(250, 250, 250));
    return c.image();
}

Image HandCursor() {
    Canvas c(18, 20, kClear);
    // The fingertip at the top (x 6..9, row 0) holds the hand's hotspot (8, 0) set in demo_game.
    c.Rect(6, 0, 4, 10, Rgb(250, 230, 200));
    c.Rect(2, 8, 14, 10, Rgb(250, 230, 200));
    c.Rect(10, 5, 3, 5, Rgb(250, 230, 200));
    c.Rect(13, 6, 3, 4, Rgb(250, 230, 200));
    return c.image();
}

Image ExitCursor() {
    Canvas c(20, 20, kClear);
    // The tip at (19, 10) matches the hotspot demo_game gives the exit cursor.
    c.Polygon({0, 7, 10, 7, 10, 1, 19, 10, 10, 19, 10, 13, 0, 13}, Rgb(255, 220, 80));
    return c.image();
}

Image LeftExitCursor() {
    Canvas c(20, 20, kClear);
    // Mirror of ExitCursor, with the tip at (0, 10).
    c.Polygon({19, 7, 9, 7, 9, 1, 0, 10, 9, 19, 9, 13, 19, 13}, Rgb(255, 220, 80));
    return c.image();
}

Image CellPicture(const Image& icon) {
    Canvas c(kCellSize, kCellSize, kClear);
    // Centres the icon on (28, 29); a 24x12 icon lands at left 16, top 23. Pixel clips anything
    // outside the 55x55 square, and clear pixels of the icon are copied as they are.
    const int left = kCellIconCentreX - icon.width / 2, top = kCellIconCentreY - icon.height / 2;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) c.Pixel(left + x, top + y, icon.at(x, y));
    return c.image();
}

Image PanelPicture() {
    Canvas c(640, 80, Rgb(50, 40, 35));
    c.Rect(0, 0, 640, 3, Rgb(120, 100, 70));
    // Six cell frames 60 apart from x 150: a 58x58 frame from x-1 and a dark 54x54 inside from
    // x+1, row 13. With the panel at screen row 400 these line up with the inventory cells in
    // demo_game.
    for (int i = 0; i < 6; ++i) {
        const int x = 150 + i * 60;
        c.Rect(x - 1, 11, 58, 58, Rgb(120, 100, 70));
        c.Rect(x + 1, 13, 54, 54, Rgb(25, 20, 18));
    }
    // Labels for the stats the player writes at the inventory record's places.
    const uint32_t label = Rgb(200, 180, 140);
    DrawPixelText(c, 556, 14, "HP", label, 1);
    DrawPixelText(c, 524, 31, "STR", label, 1);
    DrawPixelText(c, 564, 31, "DEF", label, 1);
    DrawPixelText(c, 604, 31, "LCK", label, 1);
    return c.image();
}

Image DialogPicture() {
    // A 2-pixel border around the face.
    Canvas c(64, 64, Rgb(40, 30, 50));
    c.Rect(2, 2, 60, 60, Rgb(70, 55, 85));
    return c.image();
}

Image SavingPicture() {
    Canvas c(200, 50, Rgb(30, 30, 30));
    c.Rect(2, 2, 196, 46, Rgb(80, 60, 40));
    // The text is centred on x 100 of the 200-pixel box.
    DrawPixelText(c, 100 - PixelTextWidth("SAVING...", 3) / 2, 14, "SAVING...", Rgb(250, 240, 200),
                  3);
    return c.image();
}

}  // namespace ondrel::demo
