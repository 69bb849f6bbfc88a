#include "script/interpreter/command_table.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "ondrel/vocabulary.h"

namespace ondrel::engine {

namespace {

using Table = std::unordered_map<std::string_view, CommandHandler>;

// Words the engine writes into queued events itself; no stored script needs to hold them.
constexpr std::string_view kEngineWords[] = {"waitforhint", "waitforanim", "waitforchar",
                                             "waitfordlg"};

bool IsEngineWord(std::string_view word) {
    for (std::string_view w : kEngineWords)
        if (w == word) return true;
    return false;
}

// The families together must run exactly the catalogue's commands and the engine's own words.
Table BuildTable() {
    Table table;
    for (auto family : {FlowCommands(), ObjectCommands(), CharacterCommands(), RoomCommands(),
                        DialogCommands(), GameCommands(), SlotCommands()}) {
        for (const CommandEntry& entry : family) {
            if (FindCommand(entry.word) == nullptr && !IsEngineWord(entry.word))
                throw std::logic_error("not a command: " + std::string(entry.word));
            if (!table.emplace(entry.word, entry.run).second)
                throw std::logic_error("command listed twice: " + std::string(entry.word));
        }
    }
    for (const CommandInfo& info : CommandCatalogue())
        if (!table.contains(info.command))
            throw std::logic_error("no handler for " + std::string(info.command));
    return table;
}

}  // namespace

CommandHandler FindHandler(std::string_view word) {
    static const Table table = BuildTable();
    auto it = table.find(word);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace ondrel::engine
