/*
 * Checks MatchesPattern, a whole-name wildcard match: '*' spans any run of characters, backslashes
 * included, and '?' stands for exactly one. Letters compare case-sensitively, and there is no
 * prefix or suffix match.
 */
#include <gtest/gtest.h>

#include "ondrel/package.h"

namespace ondrel {
namespace {

TEST(MatchesPattern, WildcardsOverWholeEntryNames) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A trailing "*.*" also accepts names with no dot, as music\readme and "anything" show. In
    // "abcbd" the '*' has to reach past the first 'b' to the second one so that '?' can take the
    // final 'd'.
    const Case cases[] = {
        {"music\\theme.mid", "music\\*.*", true},
        {"music\\readme", "music\\*.*", true},
        {"music\\a\\b.mp3", "music\\*.*", true},
        {"Music\\theme.mid", "music\\*.*", false},
        {"musicx\\theme.mid", "music\\*.*", false},
        {"anything", "*.*", true},
        {"", "*", true},
        {"objects.dat", "objects.dat", true},
        {"objects.dat", "Objects.dat", false},
        {"objects.dat", "objects", false},
        {"objects.dat.bak", "objects.dat", false},
        {"objects.dat", "*.dat", true},
        {"objects.dxg", "*.dat", false},
        {"rooms.dat", "room?.dat", true},
        {"room.dat", "room?.dat", false},
        {"objects\\door\\waves.dxw", "objects\\door\\*", true},
        {"objects\\doorway\\waves.dxw", "objects\\door\\*", false},
        {"aXbXc", "a*b*c", true},
        {"abcbd", "a*b?", true},
        {"abcb", "a*b?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

}  // namespace
}  // namespace ondrel
