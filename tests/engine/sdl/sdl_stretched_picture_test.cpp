// Pictures stretched past the edge of the headless surface, which the platform scales once and
// keeps, give the same pixels as SDL's software renderer drawing each copy itself: over and
// past every edge, grown and shrunk, at several opacities, drawn again from what was kept, and
// with pictures of the same size taking each other's place.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

constexpr int kWidth = 37, kHeight = 23;  // odd, so rows end between whole groups of pixels

// Colours and alphas that differ from pixel to pixel: clear, opaque and in between.
Image Picture(int w, int h, uint32_t seed) {
    Image image{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h)};
    for (uint32_t& px : image.pixels) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t alpha = std::vector<uint32_t>{0, 255, 255, 1, 128, 200, 254, 37}[seed >> 29];
        px = alpha << 24 | ((seed >> 5) & 0xFFFFFF);
    }
    return image;
}

Image Background() {
    Image image{kWidth, kHeight, std::vector<uint32_t>(kWidth * kHeight)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            image.pixels[y * kWidth + x] = 0xFF000000u | (x * 7) << 16 | (y * 11) << 8 | (x ^ y);
    return image;
}

// SDL's software renderer on a surface of its own, each copy drawn as it is asked for.
class PlainRenderer {
  public:
    PlainRenderer() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~PlainRenderer() {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Texture* Texture(const Image& image) {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures_.push_back(t);
        return t;
    }
    void Fill(const Image& image) {
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                static_cast<uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x] =
                    image.at(x, y);
    }
    void Draw(SDL_Texture* t, Box source, Box target, uint8_t alpha) {
        const SDL_Rect src{source.x, source.y, source.w, source.h};
        const SDL_Rect dst{target.x, target.y, target.w, target.h};
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_RenderCopy(renderer_, t, &src, &dst);
    }
    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(renderer_);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(
                    static_cast<uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x] |
                    0xFF000000u);
        return pixels;
    }

  private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::vector<SDL_Texture*> textures_;
};

struct Stretch {
    int picture;  // 0, 1 (both 6 x 5) or 2 (9 x 7)
    Box source, target;
    uint8_t alpha;
};

const std::vector<Stretch> kStretches = {
    {0, {0, 0, 6, 5}, {-13, -9, 40, 31}, 128},       // past the left and top edges
    {1, {0, 0, 6, 5}, {20, 10, 40, 31}, 255},        // past the right and bottom edges, opaque
    {0, {1, 1, 3, 2}, {-50, -40, 140, 90}, 77},      // a part over the whole surface and beyond
    {1, {0, 0, 6, 5}, {-13, -9, 40, 31}, 128},       // same place and size, the other picture
    {2, {0, 0, 9, 7}, {3, 2, 30, 19}, 128},          // inside the surface
    {2, {0, 0, 9, 7}, {30, -2, 8, 5}, 200},          // shrunk, past two edges
    {0, {2, 1, 4, 4}, {-3, 15, 11, 17}, 3},          // nearly clear
    {1, {5, 4, 1, 1}, {-100, -100, 300, 300}, 254},  // one pixel over everything
};

TEST(SdlStretchedPicture, KeptCopiesDrawTheSamePixelsAsTheRendererDrawingEachCopy) {
    SdlPlatform platform(true);
    platform.OpenWindow("stretch", kWidth, kHeight);
    PlainRenderer plain;
    const std::vector<Image> pictures = {Picture(6, 5, 1), Picture(6, 5, 2), Picture(9, 7, 3)};
    std::vector<std::unique_ptr<Texture>> textures;
    std::vector<SDL_Texture*> plaintextures;
    for (const Image& image : pictures) {
        textures.push_back(platform.CreateTexture(image));
        plaintextures.push_back(plain.Texture(image));
    }
    const Image background = Background();
    // Each stretch alone, then all of them over one another twice: the second round draws
    // from what the first kept, where it kept it.
    for (std::size_t only = 0; only <= kStretches.size(); ++only) {
        platform.WritePixels(background);
        plain.Fill(background);
        const int rounds = only == kStretches.size() ? 2 : 1;
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < kStretches.size(); ++i) {
                if (only < kStretches.size() && i != only) continue;
                const Stretch& s = kStretches[i];
                platform.DrawTexture(*textures[s.picture], s.source, s.target, s.alpha);
                plain.Draw(plaintextures[s.picture], s.source, s.target, s.alpha);
            }
        const std::vector<uint32_t> expected = plain.Pixels();
        const std::vector<uint32_t> drawn = platform.ReadPixels().pixels;
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        for (std::size_t p = 0; p < drawn.size(); ++p)
            if (drawn[p] != expected[p] && differing++ < 3)
                ADD_FAILURE() << "stretch " << only << ": pixel (" << p % kWidth << ", "
                              << p / kWidth << ") is " << std::hex << drawn[p] << ", not "
                              << expected[p];
        EXPECT_EQ(differing, 0) << "stretch " << only;
        // The drawing shows the picture at all: it differs from the bare background.
        EXPECT_NE(drawn, background.pixels) << "stretch " << only;
    }
}

}  // namespace
}  // namespace ondrel::engine
