/*
 * Builds the small game the lint tests break, and the solid picture sets they save into it.
 * FilledSet encodes one image of a single colour as a PNG and wraps it in a one-item set.
 * SmallGame starts from NewGame at the given path, sets the preferences, the "arrow" cursor, the
 * hero object and the hall room, and saves the matching pictures into the package. It then calls
 * SaveGame so loaders and the lint see the records on disk.
 */
#include "small_game.h"

#include "ondrel/png_image.h"
#include "project/items.h"
#include "project/new_game.h"
#include "project/save_game.h"

namespace ondrel::lint::testing {

PictureSet FilledSet(int width, int height, uint32_t argb) {
    // The pixel count is multiplied in `size_t`, so width times height cannot overflow int.
    Image image{width, height,
                std::vector<uint32_t>(static_cast<std::size_t>(width) * height, argb)};
    return PictureSet{{PictureItem{"picture", true, 0, 0, 0, 0, 0, EncodePng(image)}}};
}

editor::Project SmallGame(const std::string& path) {
    editor::Project project = editor::NewGame(path);
    auto& package = *project.package;
    project.prefs.langcount = 0;
    project.prefs.mainchar = "hero";
    project.prefs.defcursor = project.prefs.handcursor = "arrow";
    project.cursors.Edit(0) = editor::NewCursorRecord("arrow");
    package.SavePictures(FilledSet(8, 8, 0xFFFFFFFF), "cursors\\arrow\\sprite.dxg");

    tobjrec& hero = project.objects.Edit(0);
    // NewObjectRecord replaces the whole slot, so the sprite and event 0 must be set after it.
    hero = editor::NewObjectRecord("hero", "character", project.prefs);
    hero.sprite = "hero.dxg";
    hero.events.Edit(0).event = "onclick";
    package.SavePictures(FilledSet(4, 8, 0xFF00FF00), "objects\\hero\\hero.dxg");
    package.SaveWaves(WaveSet{}, "objects\\hero\\waves.dxw");

    troomrec& hall = project.rooms.Edit(0);
    hall = editor::NewRoomRecord("hall");
    hall.background = "hall.dxg";
    hall.walkmask = "mask.dxg";
    hall.objects[0] = troomobjrec{"hero", 20, 30, 0, 100};
    package.SavePictures(FilledSet(kRoomWidth, kRoomHeight, 0xFF336699), "rooms\\hall\\hall.dxg");
    // Raw value 1 is walkable ground.
    package.SavePictures(FilledSet(kRoomWidth, kRoomHeight, 0xFF000001), "rooms\\hall\\mask.dxg");
    editor::SaveGame(project);
    return project;
}

}  // namespace ondrel::lint::testing
