#pragma once

// Command words and the handlers that run them. Each family of commands lists its own words; the
// table joins them into one lookup from word to handler.

#include <span>
#include <string_view>

#include "script/interpreter/game_flow.h"
#include "state/engine_state.h"

namespace ondrel::engine {

enum class Flow {
    kGoOn,  // the next action of the event runs in this same step
    kHold   // the event waits here until the next step
};

// Runs the action at `pos` of queued slot `slot`; `flow` is what it may ask of the game flow.
using CommandHandler = Flow (*)(EngineState& s, GameFlow& flow, int slot, int pos);

struct CommandEntry {
    std::string_view word;
    CommandHandler run;
};

std::span<const CommandEntry> FlowCommands();
std::span<const CommandEntry> ObjectCommands();
std::span<const CommandEntry> CharacterCommands();
std::span<const CommandEntry> RoomCommands();
std::span<const CommandEntry> DialogCommands();
std::span<const CommandEntry> GameCommands();
std::span<const CommandEntry> SlotCommands();

// The handler of `word`; nullptr for a word that is no command.
CommandHandler FindHandler(std::string_view word);

}  // namespace ondrel::engine
