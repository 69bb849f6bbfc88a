/*
 * Draws hint texts over instances and the captions of zones under the mouse. HintLines splits a
 * hint at "#". HintLinePlace finds where each line starts in window coordinates, and ClampTextX
 * and ClampTextY then keep it 5 pixels inside the window. Which parts are drawn is governed by the
 * `showhints` and `showzonecaptions` preferences.
 */
#include "rules/panels/hints.h"

#include "rules/geometry/geometry.h"

namespace ondrel::engine {

namespace {

constexpr int kHintLineStep = 20;

void DrawInstanceHints(EngineState& s) {
    const std::vector<tobjrec>& objects = s.room().objects;
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) {
        const tobjrec& inst = objects[i];
        // An instance is drawn if it is named and active, and is either the hovered one or has a
        // positive `hinttime`.
        if (inst.name.empty() || !inst.active || (i != s.hovered && inst.hinttime <= 0)) continue;
        const std::vector<std::string> lines = HintLines(inst.curhint);
        const int count = static_cast<int>(lines.size());
        for (int n = 1; n <= count; ++n) {
            const TextSize size = s.platform->MeasureText(s.tahoma, lines[n - 1]);
            auto [x, y] = HintLinePlace(inst, s.inv.viewx, s.inv.viewy, count, n, size.width);
            s.platform->DrawText(s.tahoma, ClampTextX(s, x, size.width),
                                 ClampTextY(s, y, size.height), lines[n - 1], kWhite, kBlack);
        }
    }
}

void DrawZoneCaptions(EngineState& s) {
    // The caption is placed 2 pixels below the bottom of the first cursor picture; with no cursor
    // pictures it sits 2 pixels under the mouse.
    const int cursorheight = s.cursorpics.empty() ? 0 : s.cursorpics.front().height;
    for (const tzonerec& zone : s.room().zones) {
        if (!zone.used ||
            !ZoneOnScreen(zone, s.inv.viewx, s.inv.viewy).Contains(s.mousex, s.mousey))
            continue;
        const TextSize size = s.platform->MeasureText(s.tahoma, zone.showncaption);
        s.platform->DrawText(s.tahoma, ClampTextX(s, s.mousex, size.width),
                             s.mousey + cursorheight + 2, zone.showncaption, kWhite, kBlack);
    }
}

}  // namespace

std::vector<std::string> HintLines(const std::string& hint) {
    // The first line starts out empty, so an empty hint gives one empty line. For example, "a##b"
    // gives "a", "" and "b".
    std::vector<std::string> lines(1);
    for (char c : hint) {
        if (c == '#')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::array<int, 2> HintLinePlace(const tobjrec& inst, int viewx, int viewy, int lines, int n,
                                 int width) {
    // x is summed in 64 bits and then saturated, so extreme positions do not overflow. The
    // horizontal offset does not scale.
    const int x =
        Saturated(int64_t{inst.x} + viewx + inst.hintx - inst.hotspotx - int64_t{width} / 2);
    // Line n rises (lines - n + 1) * 20. For example, with 2 lines the first rises 40 and the
    // second 20.
    const long double rise = static_cast<long double>(lines - n + 1) * kHintLineStep;
    const long double hint = static_cast<long double>(inst.hinty) - inst.hotspoty;
    // Only the vertical hint offset is scaled, and it is rounded to the nearest integer with
    // halves going to even.
    const int y = Nearest(hint * inst.scale / 100 + inst.y + viewy - rise);
    return {x, y};
}

void DrawHints(EngineState& s) {
    if (s.prefs.showhints) DrawInstanceHints(s);
    if (s.prefs.showzonecaptions) DrawZoneCaptions(s);
}

}  // namespace ondrel::engine
