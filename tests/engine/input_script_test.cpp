// The headless input file.

#include <gtest/gtest.h>

#include "runs/headless/input_script.h"

namespace ondrel::engine {
namespace {

// Each line carries a different layout the parser must accept: a comment, a blank line, a CRLF
// ending, leading spaces and two trailing spaces. Only the six verb lines become inputs.
TEST(InputScript, ReadsEveryVerb) {
    const auto inputs = ParseInputScript(
                            "# a comment\n"
                            "1 move 10 20\r\n"
                            "\n"
                            "  3 click -5 7\n"
                            "3 rclick 0 0\n"
                            "4 key f10\n"
                            "5 dump out dir/state.json\n"
                            "6 screenshot shot.png  \n")
                            .inputs;
    ASSERT_EQ(inputs.size(), 6u);
    EXPECT_EQ(inputs[0].verb, InputVerb::kMove);
    EXPECT_EQ(inputs[0].frame, 1);
    EXPECT_EQ(inputs[0].x, 10);
    EXPECT_EQ(inputs[0].y, 20);
    EXPECT_EQ(inputs[1].verb, InputVerb::kClick);
    EXPECT_EQ(inputs[1].x, -5);
    EXPECT_EQ(inputs[2].verb, InputVerb::kRightClick);
    EXPECT_EQ(inputs[3].verb, InputVerb::kKey);
    // Key numbers follow the order checked in KeyNamesAreTheFiveKeys, where f10 is the fifth name
    // and so has number 4.
    EXPECT_EQ(inputs[3].key, 4);
    // A file name takes the rest of the line, so its inner space is kept.
    EXPECT_EQ(inputs[4].file, "out dir/state.json");
    EXPECT_EQ(inputs[5].verb, InputVerb::kScreenshot);
    // The two spaces after shot.png are dropped, not kept as part of the name.
    EXPECT_EQ(inputs[5].file, "shot.png");
}

TEST(InputScript, KeyNamesAreTheFiveKeys) {
    // The list order is the key number: space is 0, enter 1, escape 2, f4 3 and f10 4.
    const char* names[] = {"space", "enter", "escape", "f4", "f10"};
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(ParseInputScript("1 key " + std::string(names[n])).inputs.at(0).key, n);
}

TEST(InputScript, MalformedLinesNameTheLine) {
    const std::pair<std::string, const char*> cases[] = {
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
        {"1 expect\n", "line 1: unknown expectation \"\""},
        {"\n\n2 expect rom hall", "line 3: unknown expectation \"rom\""},
        {"1 expect room", "line 1: room needs a text"},
        {"1 expect has", "line 1: has needs a text"},
        {"1 expect cell 30 rope", "line 1: the cell must be a number from 0 to 29"},
        {"1 expect var hero 5 1", "line 1: the variable must be a number from 0 to 4"},
        {"1 expect var hero 0 128", "line 1: the value must be a number from -128 to 127"},
        {"1 expect var hero 0 1 2", "line 1: unexpected \"2\" after var"},
        {"1 expect text hero 4 x", "line 1: the variable must be a number from 5 to 9"},
        {"1 expect var \"old man 0 1", "line 1: missing closing quote"},
        {"1 expect hint", "line 1: hint needs an object name"},
        {"1 expect at hero 5", "line 1: Y must be a number"},
        {"1 expect at hero 5 6 -1", "line 1: the tolerance must be a number from 0"},
        {"1 expect hp many", "line 1: hp must be a number"},
        {"seed 5\nseed 6\n", "line 2: frame must be"},
        {"seed x\n", "line 1: seed needs one number"},
        {"3456001 move 1 2", "line 1: frame must be a number from 1 to 3456000"},
        {"1000000000000000 move 1 1", "line 1: frame must be a number from 1 to 3456000"},
        {"5 move 1 2\n# later\n4 move 1 2", "line 3: frame 4 comes after frame 5"},
        {"1 dump /tmp/state.json", "line 1: dump writes only inside the input file's folder"},
        {"1 screenshot ../shot.png", "line 1: screenshot writes only inside"},
        {"1 dump shots/../../x.json", "line 1: dump writes only inside"},
        {"1 move 1 2\n2 expect message " + std::string(kMaxLineBytes, 'x'),
         "line 2: longer than 65536 bytes"},
    };
    for (auto [text, message] : cases) {
        try {
            ParseInputScript(text);
            // Reached only when ParseInputScript returned without throwing.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputScriptError& e) {
            // rfind with position 0 can only match at the start, so each case gives a prefix of
            // the message and may leave out the rest.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(InputScript, SeedOnlyOnTheFirstLine) {
    // Comment lines before the seed line do not stop it from counting as the first line.
    EXPECT_EQ(ParseInputScript("# recorded\nseed 42\n1 move 1 2\n").seed, 42u);
    // Without a seed line the optional value stays empty rather than holding 0.
    EXPECT_FALSE(ParseInputScript("1 move 1 2\n").seed.has_value());
}

// Each line gets the prefix "7 expect ". Fields a kind does not use are expected to stay at 0 or
// the empty string.
TEST(InputScript, ReadsExpectations) {
    struct Case {
        const char* line;
        ExpectKind kind;
        const char* object;
        const char* value;
        int n, x, y, tolerance;
    };
    const Case cases[] = {
        {"room hall", ExpectKind::kRoom, "", "hall", 0, 0, 0, 0},
        {"holding", ExpectKind::kHolding, "", "", 0, 0, 0, 0},
        {"cell 3 rope", ExpectKind::kCell, "", "rope", 3, 0, 0, 0},
        {"has rope", ExpectKind::kHas, "", "rope", 0, 0, 0, 0},
        {"var \"old man\" 4 -2", ExpectKind::kVar, "old man", "-2", 4, 0, 0, 0},
        {"text lamp 9 lit up", ExpectKind::kText, "lamp", "lit up", 9, 0, 0, 0},
        {"hp -5", ExpectKind::kHp, "", "", -5, 0, 0, 0},
        {"hint hero \"I can not use this\"", ExpectKind::kHint, "hero", "I can not use this", 0, 0,
         0, 0},
        {"dialog Where can I find a key?", ExpectKind::kDialog, "", "Where can I find a key?", 0, 0,
         0, 0},
        {"music", ExpectKind::kMusic, "", "", 0, 0, 0, 0},
        {"at hero 300 364", ExpectKind::kAt, "hero", "", 0, 300, 364, 0},
        {"at hero 300 -4 10", ExpectKind::kAt, "hero", "", 0, 300, -4, 10},
        {"message No game in progress", ExpectKind::kMessage, "", "No game in progress", 0, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        const auto inputs = ParseInputScript("7 expect " + std::string(c.line)).inputs;
        ASSERT_EQ(inputs.size(), 1u) << c.line;
        const Expectation& e = inputs[0].expect;
        EXPECT_EQ(inputs[0].verb, InputVerb::kExpect) << c.line;
        EXPECT_EQ(e.kind, c.kind) << c.line;
        EXPECT_EQ(e.object, c.object) << c.line;
        EXPECT_EQ(e.value, c.value) << c.line;
        EXPECT_EQ(e.n, c.n) << c.line;
        EXPECT_EQ(e.x, c.x) << c.line;
        EXPECT_EQ(e.y, c.y) << c.line;
        EXPECT_EQ(e.tolerance, c.tolerance) << c.line;
        // The source keeps the whole text from the word expect onward, without the frame number.
        EXPECT_EQ(e.source, "expect " + std::string(c.line));
    }
}

// Each line is already in the form FormatInput writes, so parsing and formatting give back the
// same text.
TEST(InputScript, FormattedInputsReadBackTheSame) {
    const char* lines[] = {"1 move 10 -20", "2 click 0 0", "3 rclick 639 479", "4 key f10",
                           "5 key space"};
    for (const char* line : lines) {
        const ScriptInput in = ParseInputScript(line).inputs.at(0);
        EXPECT_EQ(FormatInput(in), line);
    }
}

}  // namespace
}  // namespace ondrel::engine
