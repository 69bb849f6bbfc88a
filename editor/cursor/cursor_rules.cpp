/*
 * Widget-free functions the cursor window uses: centring the image in the preview, hit-testing the
 * hotspot marker, turning the speed into a timer interval, and copying the four form fields from
 * and into a cursor record.
 */
#include "cursor/cursor_rules.h"

#include <cstdlib>

namespace ondrel::editor {

PreviewOffset CursorImageOffset(int imagewidth, int imageheight) {
    // A 32 × 20 image gives (24 − 16, 24 − 10) = (8, 14). A 60-pixel-wide image gives x = 24 − 30
    // = −6.
    return {kCursorPreviewSize / 2 - imagewidth / 2, kCursorPreviewSize / 2 - imageheight / 2};
}

bool OnHotspotMarker(int pointerx, int pointery, PreviewOffset offset, int hotx, int hoty) {
    // The work is done in long long because the spin boxes allow any int, so the subtraction could
    // overflow int.
    const long long dx = static_cast<long long>(pointerx) - offset.x - hotx;
    const long long dy = static_cast<long long>(pointery) - offset.y - hoty;
    return std::llabs(dx) <= kMarkerReach && std::llabs(dy) <= kMarkerReach;
}

std::optional<int> AnimationInterval(int speed) {
    if (speed < 1) return std::nullopt;
    return speed;
}

CursorForm CursorFormOf(const tcursorrec& record) {
    return {record.name, record.hotx, record.hoty, record.speed};
}

tcursorrec StoreCursorForm(tcursorrec record, const CursorForm& form) {
    record.name = form.name;
    record.hotx = form.hotx;
    record.hoty = form.hoty;
    record.speed = form.speed;
    return record;
}

}  // namespace ondrel::editor
