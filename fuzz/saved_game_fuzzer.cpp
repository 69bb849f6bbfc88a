// A saved-game slot archive, loaded into a game of one room "hall": it must be refused with an
// error or load whole, with the game's rooms in the game's order.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "flow/saves/slot_archive.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::path(ondrel::GetTempFolder()) / "slot1.sav";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ondrel::engine::EngineState s;
    s.rooms.emplace_back().name = "hall";
    try {
        ondrel::engine::SavedGame game = ondrel::engine::ReadSlotArchive(file, s);
        if (game.rooms.size() != 1 || game.rooms[0].name != "hall" ||
            game.additional.roomname != "hall")
            std::abort();
    } catch (const ondrel::FormatError&) {
    } catch (const ondrel::IoError&) {
    }
    return 0;
}
