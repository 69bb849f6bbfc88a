#pragma once

// The cursor window's rules that need no widget: where the image sits in the preview, where the
// hotspot marker can be grabbed, and what OK stores.

#include <optional>
#include <string>

#include "ondrel/records.h"
#include "window_kit/form_edits.h"

namespace ondrel::editor {

inline constexpr int kCursorPreviewSize = 49;
inline constexpr int kMarkerReach = 10;  // the marker's centre to its edge

struct PreviewOffset {
    int x = 0, y = 0;
    bool operator==(const PreviewOffset&) const = default;
};

// The image centred in the 49 × 49 preview (integer halves, as the image may be larger).
PreviewOffset CursorImageOffset(int imagewidth, int imageheight);

// Whether the pointer lies on the hotspot marker: the square 10 pixels around the hotspot,
// edges included.
bool OnHotspotMarker(int pointerx, int pointery, PreviewOffset offset, int hotx, int hoty);

// The preview animation's timer interval for "image speed : " in milliseconds; nothing when the
// speed is below 1 ms, which does not animate (a new cursor's speed is 0).
std::optional<int> AnimationInterval(int speed);

struct CursorForm {
    std::string name;
    int hotx = 0, hoty = 0, speed = 0;
    bool operator==(const CursorForm&) const = default;
};

template <>
struct FormFields<CursorForm> {
    static constexpr auto members =
        std::tuple{&CursorForm::name, &CursorForm::hotx, &CursorForm::hoty, &CursorForm::speed};
};

// The controls as they show the record.
CursorForm CursorFormOf(const tcursorrec& record);

// The record as OK stores the form into it.
tcursorrec StoreCursorForm(tcursorrec record, const CursorForm& form);

}  // namespace ondrel::editor
