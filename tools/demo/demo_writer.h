#pragma once

// The builders every room of the demo shares: the archive being written and the short forms for
// its objects, characters, buttons and sounds.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "demo/sound_synth.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/records.h"

namespace ondrel::demo::build {

// The game's settings; every new object takes its defaults from them.
const tprefsrec& DemoPrefs();

// Gathers the whole game in one new archive, which appears at `out` only once it is whole.
class DemoWriter {
  public:
    explicit DemoWriter(const std::filesystem::path& out);

    void Pictures(const std::string& entry, std::vector<Image> frames);
    tobjrec& Object(tobjrec o);
    troomrec& Room(const char* name, const char* caption);
    PackageEdit& package() { return edit_; }

    void Finish(const tprefsrec& prefs, const tinvrec& inv, const std::vector<tcursorrec>& cursors,
                const std::vector<tmusicrec>& musics);

  private:
    Package package_;
    PackageEdit edit_;
    std::vector<tobjrec> objects_;
    std::vector<troomrec> rooms_;
    std::size_t objectcount_ = 0, roomcount_ = 0;
};

// A new object as the editor makes it for this game.
tobjrec NewObject(const char* name, const char* kind);

// An object of kind "object" that shows "sprite.dxg", placed by the hotspot (hotx, hoty), its
// hint centred above the hotspot.
tobjrec Scenery(const char* name, const char* hint, int hotx, int hoty);

void Place(troomrec& room, std::size_t slot, const char* name, int x, int y, int size = 100);

tzonerec Zone(int l, int t, int r, int b, int destx, int desty, const char* room, const char* path,
              const char* caption, bool fade);

void Character(DemoWriter& w, const char* name, uint32_t coat, uint32_t hair, bool walks);
void SetCharacterSprites(tobjrec& o);

tobjrec Subject(DemoWriter& w, const char* name, const char* hint, Image (*picture)(bool));

// A button with its label in English ("sprite.dxg") and in German ("de.dxg"); the language
// button's scripts switch between the two.
tobjrec Button(DemoWriter& w, const char* name, const char* label, const char* german,
               const char* hint, int width);

void Sounds(DemoWriter& w, const std::string& entry,
            std::vector<std::pair<const char*, std::vector<Tone>>> waves);

}  // namespace ondrel::demo::build
