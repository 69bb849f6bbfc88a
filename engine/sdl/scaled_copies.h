#pragma once

// SDL's software renderer draws a stretched copy that runs past the edge of its target by
// scaling the part into a fresh surface and blending that: for a picture stretched far past the
// window, the allocation, its page faults and the scaling are most of the frame. ScaledCopies
// keeps the last few scaled parts as textures and blends those the same way, so the pixels stay
// the same and a picture stretched over the window costs about one more picture. Drawing into a
// surface of its own, it blends parts at a reduced opacity itself, as the blitter would but
// several pixels at a time.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace ondrel::engine {

class ScaledCopies {
  public:
    // `surface` is the renderer's own target when it draws into one, else null.
    ScaledCopies(SDL_Renderer* renderer, SDL_Surface* surface)
        : renderer_(renderer), surface_(surface) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // Draws `source` of `texture` stretched into `target` on the renderer's target of `width` x
    // `height`, at the texture's blend mode and `alpha`. `serial` names the texture and is never
    // given to another. Returns false, drawing nothing, for a copy the renderer draws without an
    // intermediate surface (unstretched, or inside the target).
    bool Draw(uint64_t serial, SDL_Texture* texture, SDL_Rect source, SDL_Rect target,
              uint8_t alpha, int width, int height);

  private:
    struct Copy {
        uint64_t serial = 0;
        SDL_Rect source{};
        SDL_Texture* scaled = nullptr;  // the source at the target's size
        int w = 0, h = 0;
        std::vector<uint32_t> pixels;  // read back from `scaled` when blended here
    };
    // The copy for this texture, source and size, scaled now unless kept from before.
    Copy* Find(uint64_t serial, SDL_Texture* texture, SDL_Rect source, int w, int h);
    bool Scale(SDL_Texture* texture, SDL_Rect source, Copy& copy);
    // Blends the copy onto the surface at `alpha`; false when it cannot read the copy back.
    bool BlendOntoSurface(Copy& copy, SDL_Rect target, uint8_t alpha);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    std::vector<Copy> copies_;  // the most recently drawn first
};

}  // namespace ondrel::engine
