/*
 * Implements the interpreter's GameFlow by forwarding each command to the free functions of
 * change_room and saved_game; it keeps no state of its own.
 */
#include "flow/game/player_flow.h"

#include "flow/rooms/change_room.h"
#include "flow/saves/saved_game.h"

namespace ondrel::engine {

void PlayerFlow::ChangeRoom(EngineState& s, int room) {
    engine::ChangeRoom(s, room);
}
void PlayerFlow::NewGame(EngineState& s) {
    engine::NewGame(s);
}

std::filesystem::path PlayerFlow::SlotPath(const EngineState& s, int n) {
    return engine::SlotPath(s, n);
}
void PlayerFlow::SaveGame(EngineState& s, int n) {
    engine::SaveGame(s, n);
}
void PlayerFlow::LoadGame(EngineState& s, int n) {
    engine::LoadGame(s, n);
}

}  // namespace ondrel::engine
