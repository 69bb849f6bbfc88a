// Numbers written in scripts and the signed-byte integer variables.

#include <gtest/gtest.h>

#include "script/interpreter/script_numbers.h"
#include "script_game.h"

namespace ondrel::engine {
namespace {

TEST(ScriptNumbers, OnlyPlainDecimalIntegersParse) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    };
    // A sign is allowed once and leading zeros are accepted. The range is exactly int32, so
    // 2147483648 fails. Spaces, a "$" prefix, a decimal point or letters make the text fail to
    // parse.
    for (const Case& c :
         {Case{"0", 0}, Case{"-56", -56}, Case{"+7", 7}, Case{"007", 7},
          Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
          Case{"2147483648", std::nullopt}, Case{"", std::nullopt}, Case{"-", std::nullopt},
          Case{"+-1", std::nullopt}, Case{" 1", std::nullopt}, Case{"1 ", std::nullopt},
          Case{"$10", std::nullopt}, Case{"1.5", std::nullopt}, Case{"abc", std::nullopt}})
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ScriptNumbers, SignedBytesWrapModulo256) {
    EXPECT_EQ(SignedByte(200), -56);
    EXPECT_EQ(SignedByte(130), -126);
    EXPECT_EQ(SignedByte(127), 127);
    EXPECT_EQ(SignedByte(128), -128);
    EXPECT_EQ(SignedByte(-129), 127);
    EXPECT_EQ(SignedByte(256 + 5), 5);
    // The argument is 64-bit. INT32_MAX + 127 has low byte 0xFF + 0x7F = 0x17E, which keeps 0x7E,
    // that is 126.
    EXPECT_EQ(SignedByte(int64_t{INT32_MAX} + 127), 126);
}

TEST(ScriptNumbers, ChangevarStoresAndAddsAsSignedBytes) {
    test::GameBuilder g;
    g.prefs.mainchar = "hero";
    g.AddObject("hero", "character");
    g.AddObject("safe");
    test::GameBuilder::Place(g.AddRoom("hall"), "hero", 10, 10);
    test::GameBuilder::Place(g.rooms[0], "safe", 50, 50);
    test::ScriptGame game(g);
    // "<self>" names the event's owner, which Queue sets to "safe". str3 "true" adds the text's
    // number to the variable instead of storing it.
    auto change = [](int16_t var, const char* text, const char* relative) {
        return tactionrec{.command = "changevar",
                          .str1 = "<self>",
                          .str2 = "<actual>",
                          .str3 = relative,
                          .text = text,
                          .num1 = var};
    };
    // Traces: var 0 stores 200, giving -56. Var 1 gets 120, then +10 makes 130, giving -126. Var 2
    // gets -100, then -100 more makes -200, giving 56. Var 3 gets 9, then "x9" does not parse and
    // leaves 0. Index 5 is past the five numeric variables, and its text lands in textvars[0].
    game.Queue({change(0, "200", "false"), change(1, "120", "false"), change(1, "10", "true"),
                change(2, "-100", "false"), change(2, "-100", "true"), change(3, "9", "false"),
                change(3, "x9", "false"), change(5, "Left open", "false")},
               "safe");
    // One Step runs every queued action in the event.
    game.Step();
    const tobjrec& safe = game.Instance("hall", "safe");
    EXPECT_EQ(safe.numvars, (std::array<int8_t, 5>{-56, -126, 56, 0, 0}));
    EXPECT_EQ(safe.textvars[0], "Left open");
}

}  // namespace
}  // namespace ondrel::engine
