// Game texts reach the font library by the text rule: a Windows-1252 text measures as the same
// text in UTF-8.

#include <gtest/gtest.h>

#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

TEST(SdlText, SingleByteTextMeasuresAsItsCharacters) {
    SdlPlatform platform{true};
    const FontId font = platform.OpenFont("Tahoma", 12);
    const struct {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"K\xe4se", "K\xc3\xa4se"},
        {"\x80 5", "\xe2\x82\xac 5"},
        {"\xab\x93Hi\x94\xbb", "\xc2\xab\xe2\x80\x9cHi\xe2\x80\x9d\xc2\xbb"},
    };
    for (const auto& c : cases) {
        const TextSize bytes = platform.MeasureText(font, c.bytes);
        const TextSize utf8 = platform.MeasureText(font, c.utf8);
        EXPECT_EQ(bytes.width, utf8.width) << c.utf8;
        EXPECT_EQ(bytes.height, utf8.height) << c.utf8;
    }
}

}  // namespace
}  // namespace ondrel::engine
