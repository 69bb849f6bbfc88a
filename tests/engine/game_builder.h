#pragma once

// Small game packages for the player's tests, written with the common library the way the editor
// writes them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ondrel/keyvalue.h"
#include "ondrel/picture_set.h"
#include "ondrel/png_image.h"
#include "ondrel/records.h"
#include "ondrel/wave_set.h"

namespace ondrel::engine::test {

struct GameBuilder {
    tprefsrec prefs;  // a new game's preferences
    std::vector<tobjrec> objects;
    std::vector<troomrec> rooms;
    std::vector<tcursorrec> cursors;
    std::vector<tmusicrec> musics;
    tinvrec inv;
    std::vector<std::pair<std::string, PictureSet>> pictures;
    std::vector<std::pair<std::string, WaveSet>> waves;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;  // stored as they are
    Lines languages{"Game language file"};

    GameBuilder();

    // A new object with the editor's defaults.
    tobjrec& AddObject(const std::string& name, const std::string& kind = "object");
    // A new room with the editor's defaults.
    troomrec& AddRoom(const std::string& name, bool gameroom = true);
    // Puts `objname` into the first free object slot of `room`.
    static void Place(troomrec& room, const std::string& objname, int32_t x, int32_t y,
                      int32_t size = 100);
    void AddPictures(const std::string& entry, PictureSet set);
    void AddWaves(const std::string& entry, WaveSet set);
    void AddFile(const std::string& entry, std::vector<uint8_t> bytes);
    // The object's sprite `file` in its folder: one picture of w x h pixels of colour `argb`.
    void AddSprite(const std::string& object, const std::string& file, int w, int h, uint32_t argb);

    void Write(const std::filesystem::path& path) const;
};

// A short silent RIFF WAVE sound.
std::vector<uint8_t> SilentWave();
// A MIDI file of one short note.
std::vector<uint8_t> OneNoteMidi();

Image SolidImage(int w, int h, uint32_t argb);
PictureItem SolidPicture(int w, int h, uint32_t argb);
PictureSet OnePicture(int w, int h, uint32_t argb);

// A walk mask drawn as text, one character per grid cell (2 x 2 pixels): '.' walkable, anything
// else blocked. MaskImage holds the raw values (1 walkable, 0 blocked); MaskPictures is the same
// mask stored as an opaque true-colour picture.
Image MaskImage(const std::vector<std::string>& rows);
PictureSet MaskPictures(const std::vector<std::string>& rows);

}  // namespace ondrel::engine::test
