/*
 * Maps each command word to its handler, gathered from the seven command families into one hash
 * table built on the first lookup.
 */
#include "interpreter/command_table.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace ondrel::engine {

namespace {

using Table = std::unordered_map<std::string_view, CommandHandler>;

Table BuildTable() {
    Table table;
    for (auto family : {FlowCommands(), ObjectCommands(), CharacterCommands(), RoomCommands(),
                        DialogCommands(), GameCommands(), SlotCommands()}) {
        for (const CommandEntry& entry : family) {
            // A word listed twice, in one family or in two, throws logic_error while the table is
            // built during the first FindHandler call.
            if (!table.emplace(entry.word, entry.run).second)
                throw std::logic_error("command listed twice: " + std::string(entry.word));
        }
    }
    return table;
}

}  // namespace

CommandHandler FindHandler(std::string_view word) {
    // C++ initialises a function-local static only once, even with callers running at the same
    // time.
    static const Table table = BuildTable();
    auto it = table.find(word);
    // An unknown word gives a null handler instead of throwing.
    return it == table.end() ? nullptr : it->second;
}

}  // namespace ondrel::engine
