/*
 * Composes a frame on the back surface without presenting it. RenderFrame first picks the cursor
 * and clears to black. Unless the screen is faded out, it then draws the first background picture
 * at the view offset, the room instances deepest first, and rain. The panel, dialog picture,
 * texts, head, cursor and debug view follow, each covering what came before. DrawInstance
 * refreshes a perspective instance's scale from its y before the box is computed.
 */
#include "rules/drawing/render_frame.h"

#include <algorithm>
#include <cstdint>

#include "rules/drawing/cursor.h"
#include "rules/drawing/debug_view.h"
#include "rules/drawing/draw_picture.h"
#include "rules/drawing/rain.h"
#include "rules/geometry/geometry.h"
#include "rules/rooms/instance_sprites.h"
#include "state/extensions.h"

namespace ondrel::engine {

namespace {

bool InsideZone(const EngineState& s, const tzonerec& zone) {
    return zone.used && ZoneOnScreen(zone, s.inv.viewx, s.inv.viewy).Contains(s.mousex, s.mousey);
}

void DrawObjects(EngineState& s, bool onpanel) {
    // SortByDepth gives larger depths first, and index order among equal depths, so nearer
    // instances cover deeper ones.
    for (int k : SortByDepth(s.room().objects)) {
        const tobjrec& inst = s.room().objects[k];
        // Mask-only instances and instances on the other layer (panel or room) are skipped.
        if (!inst.name.empty() && inst.onpanel == onpanel && !inst.maskonly) DrawInstance(s, k);
    }
}

}  // namespace

void DrawInstance(EngineState& s, int k) {
    tobjrec& inst = s.room().objects[k];
    if (inst.name.empty()) return;
    // The computed scale is clamped to the int16 range before narrowing, so a huge size is held at
    // the end of the range rather than wrapping.
    if (inst.perspective)
        inst.scale =
            static_cast<int16_t>(std::clamp(ComputeScale(s, k, inst.y), INT16_MIN, INT16_MAX));
    const PictureList& list = CurrentSpriteList(s, k);
    // A frame index outside the sprite list draws nothing.
    if (inst.frame < 0 || inst.frame >= static_cast<int>(list.size())) return;
    const Picture& pic = list[inst.frame];
    const WideBox box = InstanceBox(inst, pic.width, pic.height, s.inv.viewx, s.inv.viewy);
    // 255 draws opaque, anything lower blends; values outside 0..255 are held to that range.
    const uint8_t alpha = static_cast<uint8_t>(inst.alpha < 0     ? 0
                                               : inst.alpha > 255 ? 255
                                                                  : inst.alpha);
    DrawPictureStretched(s, pic, box, alpha);
}

void DrawRoomObjects(EngineState& s) {
    DrawObjects(s, false);
}
void DrawPanelObjects(EngineState& s) {
    DrawObjects(s, true);
}

void ChooseCursor(EngineState& s) {
    // While a subject is held or a dialog is open, the cursor is left unchanged.
    if (!s.holdingsubj.empty() || s.dialogshown) return;
    std::string name = s.prefs.defcursor;
    for (const tzonerec& zone : s.room().zones)
        if (InsideZone(s, zone)) name = zone.cursor;
    s.extensions->UpdateHover(s);
    // The hovered object, as set by UpdateHover, takes precedence over zones, but only when its
    // index is in range and it is active.
    if (s.hovered >= 0 && s.hovered < static_cast<int>(s.room().objects.size()) &&
        s.room().objects[s.hovered].active)
        name = s.room().objects[s.hovered].cursor;
    SetCursor(s, name);
}

void RenderFrame(EngineState& s) {
    ChooseCursor(s);
    s.platform->Clear(kBlack);
    if (!s.fadedout) {
        if (!s.background.empty()) DrawPicture(s, s.background.front(), s.inv.viewx, s.inv.viewy);
        DrawRoomObjects(s);
        if (s.room().weather == "Rain") DrawRain(s);
    }
    s.extensions->DrawPanel(s);
    s.extensions->DrawDialogImage(s);
    s.extensions->DrawTexts(s);
    s.extensions->DrawHead(s);
    // The cursor is drawn if the room shows it and the screen is not faded out; while a dialog is
    // open it is drawn in any case.
    if ((s.room().showcursor && !s.fadedout) || s.dialogshown) DrawCursor(s);
    if (s.debugshown) DrawDebugView(s);
}

}  // namespace ondrel::engine
