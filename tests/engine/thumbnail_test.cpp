// The thumbnail a saved game shows: which screen pixels it samples.

#include <gtest/gtest.h>

#include "rules/drawing/thumbnail.h"

namespace ondrel::engine {
namespace {

// Each pixel holds its own coordinates: x in the green byte, y in the blue byte.
Image CoordinateScreen(int w, int h) {
    Image screen{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            screen.pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y);
    return screen;
}

std::vector<int> SampledColumns(const Image& thumb) {
    std::vector<int> xs;
    for (int x = 0; x < thumb.width; ++x)
        xs.push_back(static_cast<int>(thumb.at(x, 0) >> 8 & 0xFF));
    return xs;
}

TEST(Thumbnail, SamplesAtScaledPositionsRoundedHalvesToEven) {
    const Image screen = CoordinateScreen(200, 100);
    // 200 / 4 = 50: columns 0, 50, 100, 150; 100 / 2 = 50: rows 0 and 50.
    Image even = SampleThumbnail(screen, 200, 100, 4, 2);
    ASSERT_EQ(even.width, 4);
    ASSERT_EQ(even.height, 2);
    EXPECT_EQ(SampledColumns(even), (std::vector<int>{0, 50, 100, 150}));
    EXPECT_EQ(even.at(3, 1), 0xFF000000u | 150u << 8 | 50u);
    // 10 / 4 = 2.5 per step: 0, 2.5 -> 2, 5, 7.5 -> 8.
    EXPECT_EQ(SampledColumns(SampleThumbnail(screen, 10, 100, 4, 1)),
              (std::vector<int>{0, 2, 5, 8}));
    // 10 / 3 = 3.33 per step: 0, 3, 7.
    EXPECT_EQ(SampledColumns(SampleThumbnail(screen, 10, 100, 3, 1)), (std::vector<int>{0, 3, 7}));
}

TEST(Thumbnail, StaysInsideTheScreenAndRefusesUnusableSizes) {
    const Image screen = CoordinateScreen(4, 4);
    // More samples than pixels: 4 / 9 * 8 = 3.56 rounds to 4, past the last column.
    EXPECT_EQ(SampledColumns(SampleThumbnail(screen, 4, 4, 9, 1)).back(), 3);
    EXPECT_EQ(SampleThumbnail(screen, 4, 4, 0, 3).pixels.size(), 0u);
    EXPECT_EQ(SampleThumbnail(screen, 4, 4, 3, -1).pixels.size(), 0u);
    EXPECT_EQ(SampleThumbnail(screen, 4, 4, 32767, 32767).pixels.size(), 0u);
    EXPECT_EQ(SampleThumbnail(Image{}, 4, 4, 2, 2).pixels.size(), 0u);
}

TEST(Thumbnail, IsOpaque) {
    Image screen{2, 2, std::vector<uint32_t>(4, 0x00123456u)};
    EXPECT_EQ(SampleThumbnail(screen, 2, 2, 1, 1).at(0, 0), 0xFF123456u);
}

}  // namespace
}  // namespace ondrel::engine
