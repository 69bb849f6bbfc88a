// The one text rule: UTF-8 when the bytes are UTF-8, Windows-1252 otherwise; cuts and counts
// by the same rule; what the author left alone keeps its bytes.

#include <gtest/gtest.h>

#include <set>

#include "ondrel/record_codec.h"
#include "ondrel/utf8.h"

namespace ondrel {
namespace {

TEST(TextRule, OnlyWellFormedUtf8IsUtf8) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"plain", true},
        {"\xc3\xa9t\xc3\xa9", true},
        {"\xf0\x9f\x8e\xb2", true},       // past the basic plane
        {"\xe9t\xe9", false},             // Windows-1252
        {"\xc3", false},                  // cut short
        {"\xc0\xaf", false},              // overlong
        {"\xed\xa0\x80", false},          // surrogate
        {"\xf4\x90\x80\x80", false},      // past U+10FFFF
        {"\x80", false},                  // stray continuation
        {"\xf8\x88\x80\x80\x80", false},  // five-byte form
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
        if (c.utf8) {
            EXPECT_EQ(ShownText(c.text), c.text);
        }
        EXPECT_TRUE(IsUtf8(ShownText(c.text))) << c.text;
    }
}

TEST(TextRule, OtherTextIsShownAsWindows1252) {
    const struct {
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"K\xe4se", "K\xc3\xa4se"},
        {"\x80", "\xe2\x82\xac"},                      // euro sign
        {"\x93Hi\x94", "\xe2\x80\x9cHi\xe2\x80\x9d"},  // curly quotes
        {"\x9f", "\xc5\xb8"},                          // Y with diaeresis
        {"\xa0\xff", "\xc2\xa0\xc3\xbf"},              // as Latin-1 from A0 on
        {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},  // undefined
        {"\xc3", "\xc3\x83"},  // a UTF-8 lead cut short
        {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes), c.shown) << c.bytes;

    // Every single byte shows as its own character.
    std::set<std::string> shown;
    for (int b = 0x80; b < 0x100; ++b)
        shown.insert(ShownText(std::string(1, static_cast<char>(b))));
    EXPECT_EQ(shown.size(), 0x80u);
}

TEST(TextRule, WhatTheAuthorLeftKeepsItsBytes) {
    const struct {
        std::string shown, old, stored;
    } cases[] = {
        {"K\xc3\xa4se", "K\xe4se", "K\xe4se"},          // untouched Windows-1252
        {"K\xc3\xa4se!", "K\xe4se", "K\xc3\xa4se!"},    // typed: UTF-8
        {"K\xc3\xa4se", "K\xc3\xa4se", "K\xc3\xa4se"},  // untouched UTF-8
        {"", "K\xe4se", ""},
        {"\xe2\x82\xac", "\x80", "\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeptText(c.shown, c.old), c.stored) << c.shown;
}

TEST(TextRule, LinesTheAuthorLeftKeepTheirBytes) {
    const struct {
        std::string shown, old, stored;
    } cases[] = {
        {"K\xc3\xa4se\nBrot", "K\xe4se\nBrot", "K\xe4se\nBrot"},
        {"K\xc3\xa4se\nBr\xc3\xb6t", "K\xe4se\nBrot", "K\xe4se\nBr\xc3\xb6t"},  // one typed
        {"K\xc3\xa4se\n\nneu", "K\xe4se", "K\xe4se\n\nneu"},                    // lines added
        {"K\xc3\xa4se", "K\xe4se\nweg", "K\xe4se"},                             // one removed
        {"", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(KeptLines(c.shown, c.old), c.stored) << c.shown;
}

TEST(TextRule, CutsNeverSplitACharacter) {
    const std::string a29(29, 'a'), a254(254, 'a'), a253(253, 'a'), a252(252, 'a');
    const std::string ae = "\xc3\xa4", euro = "\xe2\x82\xac", dice = "\xf0\x9f\x8e\xb2";
    const struct {
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {a29 + ae, 30, a29},  // UTF-8: the two-byte character goes whole
        {a29 + "b" + ae, 30, a29 + "b"},
        {a29 + "\xe4", 30, a29 + "\xe4"},      // fits
        {a29 + "\xe4\xbb", 30, a29 + "\xe4"},  // Windows-1252: every byte is a character
        {"\xe4" + a29 + "\xbb", 30, "\xe4" + a29},
        {a254 + euro, 255, a254},
        {a253 + euro, 255, a253},
        {a252 + euro, 255, a252 + euro},
        {a253 + dice, 255, a253},
        {a254 + "\x80\x80", 255, a254 + "\x80"},
        {"", 30, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CutText(c.text, c.max), c.cut) << c.text.size() << " bytes to " << c.max;
        EXPECT_EQ(IsUtf8(CutText(c.text, c.max)), IsUtf8(c.text)) << c.text;
    }
}

TEST(TextRule, CharactersAreCountedByTheRule) {
    EXPECT_EQ(CharacterCount("Gr\xc3\xbc\xc3\x9f"
                             "e"),
              5u);
    EXPECT_EQ(CharacterCount("Gr\xfc\xdf"
                             "e"),
              5u);
    EXPECT_EQ(CharacterCount("\xab\xbbHi\xbb"), 5u);  // bytes 80..BF count in such text
    EXPECT_EQ(CharacterCount("\xf0\x9f\x8e\xb2"), 1u);
    EXPECT_EQ(CharacterCount(""), 0u);
}

TEST(TextRule, RecordsStoreTheBytesAndCutByTheRule) {
    tmusicrec music;
    music.name = "Th\xe8me \x80";
    music.filename = std::string(254, 'a') + "\xe4\xbb";  // Windows-1252, one byte too long
    const tmusicrec back = DecodeRecord<tmusicrec>(EncodeRecord(music));
    EXPECT_EQ(back.name, music.name);
    EXPECT_EQ(back.filename, std::string(254, 'a') + "\xe4");
    music.filename = std::string(254, 'a') + "\xc3\xa4";  // UTF-8
    EXPECT_EQ(DecodeRecord<tmusicrec>(EncodeRecord(music)).filename, std::string(254, 'a'));
}

}  // namespace
}  // namespace ondrel
