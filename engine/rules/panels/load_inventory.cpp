/*
 * Loads the inventory panel and the cell pictures. LoadInventory reads the first inventory record,
 * keeps the first panel picture and empties all cell pictures. LoadCellPicture then fills one cell
 * at a time from the object record named by that cell.
 */
#include "rules/panels/load_inventory.h"

#include "ondrel/record_file.h"
#include "rules/languages/languages.h"

namespace ondrel::engine {

void LoadInventory(EngineState& s) {
    s.inv = ReadFirstRecord<tinvrec>(s.invfile, "inv.dat");
    PictureList panel = LoadPictureList(*s.platform, *s.package, "inv.dxg");
    s.panelpicture.clear();
    // Only the first picture of the panel list is kept, and a missing panel leaves `panelpicture`
    // empty.
    if (!panel.empty()) s.panelpicture.push_back(std::move(panel.front()));
    s.cellpics.fill(Picture{});
}

void LoadCellPicture(EngineState& s, int c) {
    const tshellrec& cell = s.inv.shells[c];
    // Unused cells and cells without a subject name are left unchanged.
    if (!cell.used || cell.objname.empty()) return;
    for (const tobjrec& rec : s.objrecs) {
        if (rec.name != cell.objname) continue;
        s.cellnames[c] = Translate(s, rec.hint);
        PictureList pics = LoadPictureList(*s.platform, *s.package,
                                           "objects\\" + cell.objname + "\\" + rec.invsprite);
        // A sprite with no pictures leaves the cell with an empty Picture, while the name is still
        // refreshed.
        s.cellpics[c] = pics.empty() ? Picture{} : std::move(pics.front());
        return;
    }
}

}  // namespace ondrel::engine
