/*
 * Checks the helpers for lines of the form key="value". FindKey looks for a line that holds a key,
 * and ReadValue takes the quoted value after a key on one line. GetKey does both over a whole
 * file, and SplitLines and JoinLines turn text into lines and back with CR LF endings. The cases
 * fix substring and case-sensitive matching, out-of-range indexes and which line endings count.
 */
#include "ondrel/keyvalue.h"

#include <gtest/gtest.h>

namespace ondrel {
namespace {

// A key matches only where =" follows it, so "Game" is never found, while "text" is found inside
// "mytext"; the search begins at the given index.
TEST(FindKey, SearchesSubstringsFromStart) {
    const Lines lines = {
        "Game language file",
        "mytext=\"Door\" ",
        "text=\"Key\" lang1=\"Schluessel\" ",
        "text=\"Lamp\" ",
    };
    EXPECT_EQ(FindKey(lines, 0, "text"), 1);  // mytext holds the search text too
    EXPECT_EQ(FindKey(lines, 2, "text"), 2);
    EXPECT_EQ(FindKey(lines, 3, "text"), 3);
    EXPECT_EQ(FindKey(lines, 4, "text"), -1);
    // A start index past the last line finds nothing instead of failing.
    EXPECT_EQ(FindKey(lines, 99, "text"), -1);
    EXPECT_EQ(FindKey(lines, 0, "lang1"), 2);
    EXPECT_EQ(FindKey(lines, 0, "lang2"), -1);
    EXPECT_EQ(FindKey(lines, 0, "Text"), -1);  // case-sensitive
    EXPECT_EQ(FindKey(lines, 0, "Game"), -1);  // a word without ="
}

TEST(ReadValue, EndsAtFirstQuoteBeforeLastCharacter) {
    struct Case {
        std::string line;
        std::string key;
        std::optional<std::string> value;
    };
    // Without a closing quote the value ends one character before the line does, so
    // /games/quest.adg loses its final g and a lone x gives an empty value. "lang1" is not matched
    // inside lang10=, since =" must follow the key directly.
    const Case cases[] = {
        {"testpath=\"\"", "testpath", ""},
        {"testpath=\"/games/quest.adg\"", "testpath", "/games/quest.adg"},
        {"testpath=\"/games/quest.adg", "testpath", "/games/quest.ad"},  // closing quote missing
        {"testpath=\"", "testpath", ""},
        {"testpath=\"x", "testpath", ""},
        {"text=\"Hello\" lang1=\"Hallo\" ", "text", "Hello"},
        {"text=\"Hello\" lang1=\"Hallo\" ", "lang1", "Hallo"},
        {"text=\"Hi\"  lang1=\"A\"  lang10=\"B\" ", "lang1", "A"},
        {"text=\"Hi\"  lang10=\"B\"  lang1=\"A\" ", "lang1", "A"},
        {"text=\"Hi\"  lang10=\"B\" ", "lang1", std::nullopt},
        {"text=\"Hi\"  lang10=\"B\" ", "lang10", "B"},
        {"mytext=\"Door\" ", "text", "Door"},
        {"text=\"a=b, c\" ", "text", "a=b, c"},
        {"Game language file", "text", std::nullopt},
        {"", "text", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadValue({c.line}, 0, c.key), c.value) << c.line << " / " << c.key;
}

// Indexes -1 and 1 both lie outside the single line and give no value.
TEST(ReadValue, IndexOutOfRangeHoldsNoValue) {
    const Lines lines = {"text=\"a\" "};
    EXPECT_EQ(ReadValue(lines, -1, "text"), std::nullopt);
    EXPECT_EQ(ReadValue(lines, 1, "text"), std::nullopt);
}

TEST(GetKey, FirstHoldingLineOrEmpty) {
    const Lines ini = {"[editor]", "enginepath=\"/opt/engine\"", "testpath=\"a\"",
                       "testpath=\"b\""};
    // Of the two testpath lines the first one wins.
    EXPECT_EQ(GetKey(ini, "testpath"), "a");
    EXPECT_EQ(GetKey(ini, "enginepath"), "/opt/engine");
    // A missing key and an empty file both give an empty string, not an error.
    EXPECT_EQ(GetKey(ini, "missing"), "");
    EXPECT_EQ(GetKey({}, "testpath"), "");
}

TEST(Lines, SplitDropsCarriageReturnsAndFinalLineEnd) {
    // Empty text gives no lines, while a lone "\n" gives one empty line, because only the final
    // line end is dropped.
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("a"), Lines{"a"});
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\n"), Lines{""});
    EXPECT_EQ(SplitLines("a\rb\r"), Lines{"a\rb\r"});  // only a CR before LF is a line end
}

TEST(Lines, JoinEndsEveryLineWithCrLfAndRoundTrips) {
    EXPECT_EQ(JoinLines({}), "");
    EXPECT_EQ(JoinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    const Lines lines = {"Game language file", "", "text=\"x\" "};
    EXPECT_EQ(SplitLines(JoinLines(lines)), lines);
}

}  // namespace
}  // namespace ondrel
