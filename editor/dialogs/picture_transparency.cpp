/*
 * Writes transparency settings onto picture items: one flag or colour goes to many rows at once,
 * and a new item takes its values from the set's last item.
 */
#include "dialogs/picture_transparency.h"

namespace ondrel::editor {

namespace {

template <class Change>
void ForRows(PictureSet& set, const std::vector<int>& rows, Change change) {
    // Negative and too-large rows are both skipped; a row listed twice just gets the same value
    // twice.
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(set.items.size())) change(set.items[row]);
}

}  // namespace

void SetTransparentFlag(PictureSet& set, const std::vector<int>& rows, bool transparent) {
    ForRows(set, rows, [&](PictureItem& item) { item.transparent = transparent; });
}

void SetTransparentColour(PictureSet& set, const std::vector<int>& rows, uint8_t red,
                          uint8_t green, uint8_t blue) {
    ForRows(set, rows, [&](PictureItem& item) {
        item.red = red;
        item.green = green;
        item.blue = blue;
    });
}

Transparency TransparencyOfNext(const PictureSet& set) {
    if (set.items.empty()) {
        // A default-built item supplies the starting values, so an empty set follows PictureItem's
        // own defaults.
        const PictureItem fresh;
        return {fresh.transparent, fresh.red, fresh.green, fresh.blue};
    }
    const PictureItem& last = set.items.back();
    return {last.transparent, last.red, last.green, last.blue};
}

void Apply(const Transparency& transparency, PictureItem& item) {
    item.transparent = transparency.transparent;
    item.red = transparency.red;
    item.green = transparency.green;
    item.blue = transparency.blue;
}

}  // namespace ondrel::editor
