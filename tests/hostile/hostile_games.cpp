/*
 * Builds the fixtures the hostile tests start from. SoundGame is a small game with one room
 * holding the hero, and cursor, inventory and hero sprites all in place. PngClaiming returns PNG
 * bytes whose header is rewritten to claim another size. The chunk checksum is recomputed, so the
 * claimed size is the only thing wrong with the file.
 */
#include "hostile_games.h"

#include <zlib.h>

#include <algorithm>

namespace ondrel::engine::test {

GameBuilder SoundGame() {
    GameBuilder g;
    g.prefs.mainchar = "hero";
    g.prefs.defcursor = g.prefs.handcursor = "arrow";
    g.cursors.emplace_back().name = "arrow";
    g.AddPictures("cursors\\arrow\\sprite.dxg", OnePicture(8, 8, 0xFFFFFFFFu));
    g.AddPictures("inv.dxg", OnePicture(64, 16, 0xFF808080u));
    tobjrec& hero = g.AddObject("hero", "character");
    for (std::string* sprite : {&hero.walkleft, &hero.walkright, &hero.walkup, &hero.walkdown,
                                &hero.standleft, &hero.standright, &hero.standup, &hero.standdown})
        *sprite = "hero.dxg";
    g.AddSprite("hero", "hero.dxg", 10, 20, 0xFFFF0000u);
    g.AddRoom("hall").objects[0] = {"hero", 100, 100, 0, 100};
    return g;
}

std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = EncodePng(SolidImage(64, 64, 0xFF00FF00u));
    auto big = [](uint32_t v) {
        return std::vector<uint8_t>{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                    static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    };
    // The IHDR chunk follows the 8-byte signature, with its type at 12, width at 16 and height at
    // 20, big-endian as PNG requires.
    std::copy_n(big(w).begin(), 4, png.begin() + 16);
    std::copy_n(big(h).begin(), 4, png.begin() + 20);
    // The CRC covers the 4 type bytes and the 13 data bytes (4 + 13 = 17), starting at 12, and is
    // stored right after them at 29.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));  // type and data
    std::copy_n(big(crc).begin(), 4, png.begin() + 29);
    return png;
}

}  // namespace ondrel::engine::test
