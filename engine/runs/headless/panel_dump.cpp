/*
 * Adds the inventory cells, the cursor and the dialog's click rectangles to a dump that DumpState
 * has already built, under cells, cursor, dialogboxes, dlgposition and dlgnoecho. Rectangles are
 * written as [left, top, right, bottom] arrays and picture sizes as [width, height].
 */
#include "runs/headless/panel_dump.h"

namespace ondrel::engine {

using nlohmann::json;

namespace {

json Corners(const Rect& r) {
    return json::array({r.left, r.top, r.right, r.bottom});
}

json Cells(const EngineState& s) {
    json cells = json::array();
    for (int c = 0; c < kCells; ++c) {
        const tshellrec& cell = s.inv.shells[c];
        // Unused cells are left out, so "slot" keeps the cell's index rather than its place in the
        // array.
        if (!cell.used) continue;
        const Picture& pic = s.cellpics[c];
        cells.push_back({{"slot", c},
                         {"objname", cell.objname},
                         {"name", cell.objname.empty() ? "" : s.cellnames[c]},
                         {"picture", {pic.width, pic.height}}});
    }
    return cells;
}

json Cursor(const EngineState& s) {
    json cursor{{"record", s.curcursorrec}, {"frame", s.cursorframe}};
    // A hotspot is added only when curcursorrec indexes cursors. A record such as -1 gives a
    // cursor without the "hotspot" key.
    if (s.curcursorrec >= 0 && s.curcursorrec < static_cast<int>(s.cursors.size()))
        cursor["hotspot"] = {s.cursors[s.curcursorrec].hotx, s.cursors[s.curcursorrec].hoty};
    json pictures = json::array();
    for (const Picture& pic : s.cursorpics) pictures.push_back({pic.width, pic.height});
    cursor["pictures"] = std::move(pictures);
    return cursor;
}

json DialogBoxes(const EngineState& s) {
    json options = json::array();
    for (const Rect& r : s.dlgoptions) options.push_back(Corners(r));
    return json{{"box", Corners(s.dlgbox)},
                {"close", Corners(s.dlgclose)},
                {"options", std::move(options)}};
}

}  // namespace

void DumpPanels(const EngineState& s, json& dump) {
    dump["cells"] = Cells(s);
    dump["cursor"] = Cursor(s);
    dump["dialogboxes"] = DialogBoxes(s);
    dump["dlgposition"] = s.dlgposition;
    dump["dlgnoecho"] = s.dlgnoecho;
}

}  // namespace ondrel::engine
