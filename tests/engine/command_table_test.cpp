// Every word of the command catalogue, and the engine's own wait words, has a handler; nothing
// else has one.

#include <gtest/gtest.h>

#include "ondrel/vocabulary.h"
#include "script/interpreter/command_table.h"

namespace ondrel::engine {
namespace {

TEST(CommandTable, CoversTheCatalogueAndTheWaitsOnly) {
    for (const CommandInfo& info : CommandCatalogue())
        EXPECT_NE(FindHandler(info.command), nullptr) << info.command;
    for (const char* wait : {"waitforhint", "waitforanim", "waitforchar", "waitfordlg"})
        EXPECT_NE(FindHandler(wait), nullptr) << wait;
    for (const char* word : {"", "dance", "Sethp", "onclick", "sethp "})
        EXPECT_EQ(FindHandler(word), nullptr) << word;
    std::size_t handled = 0;
    for (auto family : {FlowCommands(), ObjectCommands(), CharacterCommands(), RoomCommands(),
                        DialogCommands(), GameCommands(), SlotCommands()})
        handled += family.size();
    EXPECT_EQ(handled, CommandCatalogue().size() + 4);
}

}  // namespace
}  // namespace ondrel::engine
