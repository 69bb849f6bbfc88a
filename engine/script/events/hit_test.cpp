#include "rules/geometry/geometry.h"
#include "rules/geometry/picture_hit.h"
#include "rules/rooms/instance_sprites.h"
#include "script/events/dispatch.h"

namespace ondrel::engine {

namespace {

// The instance's picture (or external mask) has a visible pixel under the mouse.
bool HitsInstance(const EngineState& s, int i) {
    const tobjrec& inst = s.room().objects[i];
    if (inst.scale <= 0 || i >= static_cast<int>(s.spritesets.size())) return false;
    const long double scale = inst.scale / 100.0L;
    const bool bymask = !inst.extmask.empty();
    const PictureList& list = bymask ? s.spritesets[i][kExtMaskSlot] : CurrentSpriteList(s, i);
    const int frame = bymask ? 0 : inst.frame;
    if (frame < 0 || frame >= static_cast<int>(list.size())) return false;
    const Picture& pic = list[frame];

    // In 64 bits: placements, hotspots and the view offset may each lie anywhere in 32 bits.
    const int64_t left = int64_t{s.inv.viewx} + inst.x - Nearest(inst.hotspotx * scale);
    const int64_t top = int64_t{s.inv.viewy} + inst.y - Nearest(inst.hotspoty * scale);
    const int64_t right = left + Nearest(pic.width * scale);
    const int64_t bottom = top + Nearest(pic.height * scale);
    if (s.mousex < left || s.mousex > right || s.mousey < top || s.mousey > bottom) return false;
    const int px = Nearest((s.mousex - left) / scale - 0.5L);
    const int py = Nearest((s.mousey - top) / scale - 0.5L);
    // A mask is black where it does not hit; `maskonly` pictures are keyed on black too.
    if (bymask || inst.maskonly) return VisibleAt(pic, px, py, true, 0);
    return VisibleAt(pic, px, py, pic.transparent, pic.transparentcolor);
}

}  // namespace

int ObjectUnderCursor(EngineState& s) {
    const std::vector<tobjrec>& objects = s.room().objects;
    int found = -1;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const tobjrec& inst = objects[i];
        if (inst.name.empty() || !inst.active || !HitsInstance(s, i)) continue;
        if (found < 0 || inst.depth < objects[found].depth) found = i;
    }
    return found;
}

}  // namespace ondrel::engine
