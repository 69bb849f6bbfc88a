/*
 * Keeps the mouse cursor's pictures, animation frame and timing in the engine state. SetCursor
 * loads a named cursor's pictures and resets the animation. AnimateCursor moves to the next frame
 * once the record's speed in milliseconds has passed. DrawCursor draws the current frame shifted
 * by the record's hotspot.
 */
#include "rules/drawing/cursor.h"

#include "rules/drawing/draw_picture.h"

namespace ondrel::engine {

void SetCursor(EngineState& s, const std::string& name) {
    if (name.empty() || name == s.curcursor) return;
    s.curcursor = name;
    s.cursorpics = LoadPictureList(*s.platform, *s.package, "cursors\\" + name + "\\sprite.dxg");
    // Searched from the end so the last record with the name wins.
    for (int i = static_cast<int>(s.cursors.size()) - 1; i >= 0; --i) {
        if (s.cursors[i].name == name) {
            s.curcursorrec = i;
            break;
        }
    }
    s.cursorframe = 0;
    s.cursortick = 0;
}

void AnimateCursor(EngineState& s) {
    s.cursortick += 1;
    const int speed =
        s.curcursorrec < static_cast<int>(s.cursors.size()) ? s.cursors[s.curcursorrec].speed : 0;
    // Example: if a step is 25 ms, a speed of 100 changes the frame on every fourth call, and a
    // speed of 0 or less changes it on every call.
    if (s.cursortick * static_cast<int>(kScriptStepMs) >= speed) {
        s.cursortick = 0;
        s.cursorframe += 1;
        // With no pictures the frame falls back to 0 and DrawCursor draws nothing.
        if (s.cursorframe >= static_cast<int>(s.cursorpics.size())) s.cursorframe = 0;
    }
}

void DrawCursor(EngineState& s) {
    if (s.cursorframe < 0 || s.cursorframe >= static_cast<int>(s.cursorpics.size())) return;
    // 64-bit so that subtracting the hotspot cannot overflow.
    int64_t hotx = 0, hoty = 0;
    if (s.curcursorrec < static_cast<int>(s.cursors.size())) {
        hotx = s.cursors[s.curcursorrec].hotx;
        hoty = s.cursors[s.curcursorrec].hoty;
    }
    DrawPicture(s, s.cursorpics[s.cursorframe], Saturated(s.mousex - hotx),
                Saturated(s.mousey - hoty));
}

}  // namespace ondrel::engine
