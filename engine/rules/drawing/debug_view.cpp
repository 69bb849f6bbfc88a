/*
 * Draws and drives the debug view: a room list down the left edge and a listing of queued events
 * down the right edge, both white on black. BuildDebugListing turns each named queued event into a
 * block in braces that holds its named actions and their two numbers. A double click turns its y
 * into a line of the room list, using the same line height as drawing, and raises an event that
 * changes to that room.
 */
#include "rules/drawing/debug_view.h"

#include <algorithm>

#include "state/extensions.h"

namespace ondrel::engine {

namespace {

constexpr int kRoomListWidth = 160;
constexpr int kListingWidth = 260;

int LineHeight(EngineState& s) {
    // At least 1, so the divisions by line height never divide by zero.
    return std::max(1, s.platform->MeasureText(s.tahoma, "a").height);
}

// A black box as tall as its lines (at least one line), white text.
void DrawLines(EngineState& s, const std::vector<std::string>& lines, int x, int width) {
    const int h = LineHeight(s);
    // Lines past the window's height are not drawn; for example, a 480 pixel window with 16 pixel
    // lines shows 30 at most.
    const int shown = std::min(static_cast<int>(lines.size()), s.height() / h);
    s.platform->FillBox(Box{x, 0, width, std::max(shown, 1) * h}, kBlack);
    for (int i = 0; i < shown; ++i)
        s.platform->DrawText(s.tahoma, x + 2, i * h, lines[i], kWhite, std::nullopt);
}

}  // namespace

void BuildDebugListing(EngineState& s) {
    s.debuglines.clear();
    for (const teventrec& ev : s.eventqueue) {
        if (ev.event.empty()) continue;
        s.debuglines.push_back(ev.event + "{");
        for (const tactionrec& act : ev.actions)
            if (!act.command.empty())
                s.debuglines.push_back("  " + act.command + " " + std::to_string(act.num1) + " " +
                                       std::to_string(act.num2));
        s.debuglines.push_back("}");
        s.debuglines.push_back("");
    }
}

void ToggleDebugView(EngineState& s) {
    s.debugshown = !s.debugshown;
    s.platform->ShowSystemCursor(s.debugshown);
}

void DrawDebugView(EngineState& s) {
    DrawLines(s, s.roomlist, 0, kRoomListWidth);
    DrawLines(s, s.debuglines, s.width() - kListingWidth, kListingWidth);
}

std::optional<int> DebugRoomAt(EngineState& s, int x, int y) {
    if (!s.debugshown || x < 0 || x >= kRoomListWidth || y < 0) return std::nullopt;
    // The line number is returned as the room index for DebugRoomEvent.
    const int line = y / LineHeight(s);
    if (line >= static_cast<int>(s.roomlist.size())) return std::nullopt;
    return line;
}

teventrec DebugRoomEvent(const EngineState& s, int room) {
    teventrec ev;
    ev.event = "ondebugmode";
    tactionrec& act = ev.actions.Edit(0);
    act.command = "changeroom";
    act.str1 = s.rooms[room].name;
    // Each named path overwrites str2, so the last named path wins; with none, str2 stays empty.
    for (const tpathrec& path : s.rooms[room].paths)
        if (!path.name.empty()) act.str2 = path.name;
    return ev;
}

void DebugDoubleClick(EngineState& s, int x, int y) {
    if (!s.gameloaded) return;
    if (std::optional<int> room = DebugRoomAt(s, x, y))
        s.extensions->RaiseEvent(s, DebugRoomEvent(s, *room));
}

}  // namespace ondrel::engine
