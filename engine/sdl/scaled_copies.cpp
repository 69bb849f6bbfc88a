/*
 * Caches stretched copies of texture parts for SDL's software renderer. Draw acts only when a copy
 * is stretched and runs past the target; Find then looks up a kept copy by serial, source
 * rectangle and size, scaling a new one into a target texture when none matches, and moves it to
 * the front so the back one is replaced next. A blended copy below full opacity drawn onto the
 * renderer's own surface is blended by BlendModulated from pixels read back once; otherwise the
 * copy texture is drawn with the original's blend mode and alpha.
 */
#include "sdl/scaled_copies.h"

#include <algorithm>

#include "sdl/modulated_blend.h"

namespace ondrel::engine {

namespace {

// Each copy is up to a window's size; an animated huge instance changes picture every few frames.
constexpr std::size_t kKeptCopies = 2;

}  // namespace

ScaledCopies::~ScaledCopies() {
    for (Copy& copy : copies_)
        if (copy.scaled) SDL_DestroyTexture(copy.scaled);
}

bool ScaledCopies::Draw(uint64_t serial, SDL_Texture* texture, SDL_Rect source, SDL_Rect target,
                        uint8_t alpha, int width, int height) {
    if (source.w == target.w && source.h == target.h) return false;
    if (target.x >= 0 && target.y >= 0 && target.x + target.w <= width &&
        target.y + target.h <= height)
        return false;
    Copy* copy = Find(serial, texture, source, target.w, target.h);
    if (!copy) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    // Only plain blending below full opacity is done by hand on the surface; a failed read-back
    // falls through to drawing the texture.
    if (surface_ && mode == SDL_BLENDMODE_BLEND && alpha < 255 &&
        BlendOntoSurface(*copy, target, alpha))
        return true;
    SDL_SetTextureBlendMode(copy->scaled, mode);
    SDL_SetTextureAlphaMod(copy->scaled, alpha);
    SDL_RenderCopy(renderer_, copy->scaled, nullptr, &target);
    return true;
}

ScaledCopies::Copy* ScaledCopies::Find(uint64_t serial, SDL_Texture* texture, SDL_Rect source,
                                       int w, int h) {
    auto same = [&](const Copy& c) {
        return c.serial == serial && c.w == w && c.h == h && SDL_RectEquals(&c.source, &source);
    };
    auto found = std::find_if(copies_.begin(), copies_.end(), same);
    if (found == copies_.end()) {
        // The oldest copy makes way; its texture is kept when it has the size wanted.
        if (copies_.size() < kKeptCopies) copies_.emplace_back();
        found = copies_.end() - 1;
        Copy& copy = *found;
        // A kept texture of another size is dropped, so Scale creates one of w x h.
        if (copy.scaled && (copy.w != w || copy.h != h)) {
            SDL_DestroyTexture(copy.scaled);
            copy.scaled = nullptr;
        }
        copy.serial = serial;
        copy.source = source;
        // Pixels read back belong to the old contents; they are read again at the next surface
        // blend.
        copy.pixels.clear();
        copy.w = w;
        copy.h = h;
        // On failure the copy is removed, so no entry is left with a serial and source it never
        // scaled.
        if (!Scale(texture, source, copy)) {
            copies_.erase(found);
            return nullptr;
        }
    }
    // Moves the found copy to the front, keeping the rest in order; with two copies the other
    // becomes the one replaced next.
    std::rotate(copies_.begin(), found, found + 1);
    return &copies_.front();
}

// As the renderer fills its intermediate surface: the part stretched without blending or
// modulation.
bool ScaledCopies::Scale(SDL_Texture* texture, SDL_Rect source, Copy& copy) {
    if (!copy.scaled)
        copy.scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, copy.w, copy.h);
    if (!copy.scaled) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy.scaled) != 0) {
        SDL_DestroyTexture(copy.scaled);
        copy.scaled = nullptr;
        return false;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 alpha = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureAlphaMod(texture, &alpha);
    // The stretch is made with blending and modulation off, then the texture's own settings are
    // put back, so Draw applies them once on the copy.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, &source, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

bool ScaledCopies::BlendOntoSurface(Copy& copy, SDL_Rect target, uint8_t alpha) {
    if (copy.pixels.empty()) {
        copy.pixels.resize(static_cast<std::size_t>(copy.w) * copy.h);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        const bool read = SDL_SetRenderTarget(renderer_, copy.scaled) == 0 &&
                          SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               copy.pixels.data(), copy.w * 4) == 0;
        SDL_SetRenderTarget(renderer_, previous);
        if (!read) {
            copy.pixels.clear();
            return false;
        }
    }
    // With a render target set, drawing is not going to the surface, so the texture path is used.
    if (SDL_GetRenderTarget(renderer_) != nullptr) return false;
    SDL_Rect shown;
    const SDL_Rect whole{0, 0, surface_->w, surface_->h};
    // A copy wholly outside the surface is finished with nothing drawn.
    if (!SDL_IntersectRect(&target, &whole, &shown)) return true;
    // What the renderer has queued lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
    const int targetpitch = surface_->pitch / 4;
    // Both start at the visible part's corner: a target at x -50 with shown x 0 skips 50 pixels of
    // each copy row.
    BlendModulated(copy.pixels.data() + static_cast<std::size_t>(shown.y - target.y) * copy.w +
                       (shown.x - target.x),
                   copy.w,
                   static_cast<uint32_t*>(surface_->pixels) +
                       static_cast<std::size_t>(shown.y) * targetpitch + shown.x,
                   targetpitch, shown.w, shown.h, alpha);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return true;
}

}  // namespace ondrel::engine
