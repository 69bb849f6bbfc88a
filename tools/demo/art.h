#pragma once

// Every picture of the demo game, drawn by code.

#include <string>

#include "ondrel/png_image.h"

namespace ondrel::demo {

enum class Facing { kLeft, kRight, kUp, kDown };

inline constexpr int kRoomWidth = 640, kRoomHeight = 400;
inline constexpr int kHeroWidth = 32, kHeroHeight = 64;

// A character frame: `step` 0..3 swings the legs while walking; standing uses step 0.
Image CharacterFrame(Facing facing, int step, bool walking, uint32_t coat, uint32_t hair);

Image GardenBackground();
Image HallBackground();
Image CellarBackground();
Image MenuBackground();

// Walk masks: raw value 1 where the ground is walkable.
Image GardenMask();
Image HallMask();
Image CellarMask();

Image TreePicture();
Image FountainFrame(int step);  // three frames of water
Image GhostPicture();           // drawn with alpha below 255
Image KeyPicture(bool small);
Image StonePicture(bool small);
Image RopePicture(bool small);
Image HookPicture(bool small);  // the rope and stone combined
Image DoorPicture(bool open);
Image ChestPicture(bool open);
Image ButtonPicture(const std::string& label, int width);
Image SlotFramePicture();
Image LampFrame(int step);  // a flickering lamp: the animation played with waiting
Image HeadPicture();        // the old man's head for dialogs

// A subject's inventory picture on a clear square the size of a cell, centred over the cell's
// frame in the panel picture; kCellIconCentre is that centre within the square.
inline constexpr int kCellSize = 55;
inline constexpr int kCellIconCentreX = 28, kCellIconCentreY = 29;
Image CellPicture(const Image& icon);

Image ArrowCursor();
Image HandCursor();
Image ExitCursor();      // points right; its hotspot is the tip
Image LeftExitCursor();  // points left, for exits at the left edge

// The panel with its cells' frames and the labels of the hero's stats.
Image PanelPicture();
Image DialogPicture();
Image SavingPicture();

}  // namespace ondrel::demo
