// The headless input file.

#include <gtest/gtest.h>

#include "headless/input_script.h"

namespace ondrel::engine {
namespace {

TEST(InputScript, ReadsEveryVerb) {
    const auto inputs = ParseInputScript(
        "# a comment\n"
        "1 move 10 20\r\n"
        "\n"
        "  3 click -5 7\n"
        "3 rclick 0 0\n"
        "4 key f10\n"
        "5 dump out dir/state.json\n"
        "6 screenshot shot.png  \n");
    ASSERT_EQ(inputs.size(), 6u);
    EXPECT_EQ(inputs[0].verb, InputVerb::kMove);
    EXPECT_EQ(inputs[0].frame, 1);
    EXPECT_EQ(inputs[0].x, 10);
    EXPECT_EQ(inputs[0].y, 20);
    EXPECT_EQ(inputs[1].verb, InputVerb::kClick);
    EXPECT_EQ(inputs[1].x, -5);
    EXPECT_EQ(inputs[2].verb, InputVerb::kRightClick);
    EXPECT_EQ(inputs[3].verb, InputVerb::kKey);
    EXPECT_EQ(inputs[3].key, 4);
    EXPECT_EQ(inputs[4].file, "out dir/state.json");
    EXPECT_EQ(inputs[5].verb, InputVerb::kScreenshot);
    EXPECT_EQ(inputs[5].file, "shot.png");
}

TEST(InputScript, KeyNamesAreTheFiveKeys) {
    const char* names[] = {"space", "enter", "escape", "f4", "f10"};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(ParseInputScript("1 key " + std::string(names[n])).at(0).key, n);
}

TEST(InputScript, MalformedLinesNameTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 move 1 2\n2 jump 3 4\n", "line 2: unknown verb \"jump\""},
        {"# x\n\n0 move 1 2\n", "line 3: frame must be a number from 1"},
        {"x move 1 2", "line 1: frame must be"},
        {"1 move 1", "line 1: move needs X and Y"},
        {"1 click 1 2x", "line 1: click needs X and Y"},
        {"1 move 1 2 3", "line 1: unexpected \"3\""},
        {"1 key tab", "line 1: unknown key \"tab\""},
        {"1 dump", "line 1: dump needs a file name"},
        {"1 move 99999999999 2", "line 1: move needs X and Y"},
        {"1", "line 1: unknown verb \"\""},
    };
    for (auto [text, message] : cases) {
        try {
            ParseInputScript(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ondrel::engine
