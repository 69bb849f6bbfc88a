/*
 * Implements the player's platform on SDL: a window or a headless surface, drawing into a back
 * buffer, fonts through SDL_ttf, input, and music and waves through SDL_mixer. OpenWindow must run
 * before any drawing, since it creates the renderer; a software renderer sends stretched copies
 * through ScaledCopies. Clicks and key presses seen by PumpEvents are latched until the next
 * PollInput, which merges them with what is held. Music has three cases: a rendered wave looped by
 * the mixer, a MIDI played once and judged finished by its loop length, and a headless MIDI never
 * synthesized that counts as playing until stopped.
 */
#include "sdl/sdl_platform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "mixer_files.h"
#include "ondrel/bundled_fonts.h"
#include "ondrel/midi_length.h"
#include "ondrel/utf8.h"
#include "rendered_music.h"
#include "sdl/font_lookup.h"

namespace ondrel::engine {

namespace {

// Owns its SDL texture; a null texture comes from an empty image and draws nothing.
class SdlTexture : public Texture {
  public:
    SdlTexture(SDL_Texture* t, uint64_t n) : texture(t), serial(n) {}
    ~SdlTexture() override {
        if (texture) SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    uint64_t serial;  // never reused, unlike the address
};

// A game bundle's player finds the bundle's faces beside its own folder.
std::filesystem::path BundledFontFolder() {
    // The folder is the base path, one level up, then the bundled font folder; without a base path
    // the result is empty and FindFontFile skips the bundled faces.
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path folder = std::filesystem::path(base) / ".." / kBundledFontFolder;
    SDL_free(base);
    return folder;
}

// Appends SDL_GetError's text to `what` and throws.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

SDL_Rect ToRect(Box b) {
    return SDL_Rect{b.x, b.y, b.w, b.h};
}

// Key numbers and the keys that press them.
constexpr SDL_Scancode kKeyScancodes[kKeyCount] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN,
                                                   SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F4,
                                                   SDL_SCANCODE_F10};

// Keypad Enter counts as kKeyEnter; keys outside the table give -1 and are ignored.
int KeyNumberOf(SDL_Scancode code) {
    if (code == SDL_SCANCODE_KP_ENTER) return kKeyEnter;
    for (int n = 0; n < kKeyCount; ++n)
        if (kKeyScancodes[n] == code) return n;
    return -1;
}

}  // namespace

// The dummy drivers are hinted before SDL_Init reads them; a headless run starts no video
// subsystem at all.
SdlPlatform::SdlPlatform(bool headless) : headless_(headless) {
    if (headless_) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_APP_NAME, kApplicationTitle);
    // SIGTERM and SIGINT are the player's own (they would become quit events nobody reads while
    // a message box is open or the run is headless).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const Uint32 systems = headless_ ? SDL_INIT_TIMER : SDL_INIT_VIDEO | SDL_INIT_TIMER;
    if (SDL_Init(systems) != 0) Fail("SDL_Init");
    if (TTF_Init() != 0) Fail("TTF_Init");
    // Sound is optional: without an audio device the player runs silent, and audio_ stays false to
    // guard the mixer calls.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0)
        audio_ = true;
    else
        std::cerr << "engine: no sound: " << SDL_GetError() << "\n";
    if (audio_) audio::PrepareMusicDecoders();
}

// Releases in dependency order: chunks and music before the mixer closes, cached copies and
// textures before their renderer, the renderer before its surface or window, and SDL_ttf and SDL
// before fontconfig's cache.
SdlPlatform::~SdlPlatform() {
    for (auto& [channel, chunk] : waves_) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
    }
    if (music_) Mix_FreeMusic(music_);
    if (audio_) {
        Mix_CloseAudio();
        audio::CloseMusicDecoders();
    }
    for (TTF_Font* font : fonts_) TTF_CloseFont(font);
    scaledcopies_.reset();
    if (pixelwriter_) SDL_DestroyTexture(pixelwriter_);
    if (backbuffer_) SDL_DestroyTexture(backbuffer_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
    ReleaseFontLookup();
}

// Headless, the renderer draws straight into an ARGB surface that is itself the picture, and
// ScaledCopies may blend onto it by hand.
void SdlPlatform::OpenWindow(const std::string& caption, int width, int height) {
    width_ = width;
    height_ = height;
    if (headless_) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) Fail("SDL_CreateRGBSurfaceWithFormat");
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) Fail("SDL_CreateSoftwareRenderer");
        scaledcopies_ = std::make_unique<ScaledCopies>(renderer_, surface_);
        return;
    }
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height, SDL_WINDOW_SHOWN);
    if (!window_) Fail("SDL_CreateWindow");
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) Fail("SDL_CreateRenderer");
    // Only a software renderer gets ScaledCopies, and with no surface given it always draws
    // through textures.
    if (SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
        scaledcopies_ = std::make_unique<ScaledCopies>(renderer_, nullptr);
    // The logical size scales the back buffer to any window size and maps mouse positions back
    // into game pixels.
    SDL_RenderSetLogicalSize(renderer_, width, height);
    backbuffer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    width, height);
    if (!backbuffer_) Fail("SDL_CreateTexture");
    // All drawing goes into the back buffer; Present copies it to the window and makes it the
    // target again.
    SDL_SetRenderTarget(renderer_, backbuffer_);
}

bool SdlPlatform::ToggleFullScreen() {
    fullscreen_ = !fullscreen_;
    if (!window_) return fullscreen_;
    // The windowed size is saved on the way into full screen, to be restored on the way out;
    // headless, only the flag flips.
    if (fullscreen_) SDL_GetWindowSize(window_, &windowedw_, &windowedh_);
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) {
        // Back from full screen the border is sizeable; the logical size letterboxes the
        // picture into whatever size the window is given and maps the mouse back onto the
        // surface. Without a window manager nothing else would give the window its size back.
        SDL_SetWindowResizable(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedw_, windowedh_);
    }
    return fullscreen_;
}

// Headless always draws; a minimised window draws nothing.
bool SdlPlatform::CanDraw() {
    return !window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) == 0;
}

// Shapes are drawn opaque: blending is off and alpha is 255 whatever the colour.
void SdlPlatform::SetColor(Color c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
}

void SdlPlatform::Clear(Color color) {
    SetColor(color);
    SDL_RenderClear(renderer_);
}

void SdlPlatform::Present() {
    if (!window_) return;  // the headless surface is the picture
    // The window is cleared black first, so the letterbox bars around the logical size are black.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, backbuffer_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    SDL_SetRenderTarget(renderer_, backbuffer_);
}

std::unique_ptr<Texture> SdlPlatform::CreateTexture(const Image& image) {
    // An empty image gets a texture holding no SDL texture and serial 0; DrawTexture skips it.
    if (image.width <= 0 || image.height <= 0) return std::make_unique<SdlTexture>(nullptr, 0);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t)
        Fail("picture of " + std::to_string(image.width) + " x " + std::to_string(image.height));
    SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Each texture takes the next serial from textures_, so a texture made at a freed one's
    // address never matches its ScaledCopies entry.
    return std::make_unique<SdlTexture>(t, ++textures_);
}

void SdlPlatform::DrawTexture(const Texture& texture, Box source, Box target, uint8_t alpha) {
    const SdlTexture& sdltexture = static_cast<const SdlTexture&>(texture);
    SDL_Texture* t = sdltexture.texture;
    if (!t || target.w <= 0 || target.h <= 0) return;
    const SDL_Rect src = ToRect(source), dst = ToRect(target);
    // ScaledCopies either draws the stretched copy itself or returns false, leaving the plain copy
    // below.
    if (scaledcopies_ &&
        scaledcopies_->Draw(sdltexture.serial, t, src, dst, alpha, width_, height_))
        return;
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_RenderCopy(renderer_, t, &src, &dst);
}

void SdlPlatform::DrawLine(int x1, int y1, int x2, int y2, Color color) {
    SetColor(color);
    SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
}

void SdlPlatform::FillBox(Box box, Color color) {
    SetColor(color);
    const SDL_Rect r = ToRect(box);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlPlatform::FrameBox(Box box, Color color) {
    SetColor(color);
    const SDL_Rect r = ToRect(box);
    SDL_RenderDrawRect(renderer_, &r);
}

// Reads the current target, the back buffer or the headless surface, and sets every pixel's alpha
// to 255, so the image is opaque whatever the target kept there.
Image SdlPlatform::ReadPixels() {
    Image image{width_, height_, std::vector<uint32_t>(static_cast<std::size_t>(width_) * height_)};
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             width_ * 4) != 0)
        Fail("SDL_RenderReadPixels");
    for (uint32_t& px : image.pixels) px |= 0xFF000000u;
    return image;
}

// One streaming texture, made on first use, is copied over the target unblended; only the overlap
// of image and screen is written, e.g. a 1024 x 768 image on 800 x 600 writes 800 x 600, reading
// rows at the image's own pitch.
void SdlPlatform::WritePixels(const Image& image) {
    if (!pixelwriter_) {
        pixelwriter_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width_, height_);
        if (!pixelwriter_) Fail("SDL_CreateTexture");
        SDL_SetTextureBlendMode(pixelwriter_, SDL_BLENDMODE_NONE);
    }
    const SDL_Rect area{0, 0, std::min(width_, image.width), std::min(height_, image.height)};
    SDL_UpdateTexture(pixelwriter_, &area, image.pixels.data(), image.width * 4);
    SDL_RenderCopy(renderer_, pixelwriter_, &area, &area);
}

// Each opened font is kept until the platform ends; its FontId is its index in fonts_, so the same
// face opened twice gets two ids.
FontId SdlPlatform::OpenFont(const std::string& family, int points) {
    const std::string file = FindFontFile(family, BundledFontFolder());
    if (file.empty()) throw std::runtime_error("no installed font face for \"" + family + "\"");
    // Point sizes are meant for 96 dots an inch, as the games were laid out.
    TTF_Font* font = TTF_OpenFontDPI(file.c_str(), points, 96, 96);
    if (!font) Fail("font " + file);
    fonts_.push_back(font);
    return static_cast<FontId>(fonts_.size() - 1);
}

// The font library takes UTF-8; game texts are shown by the text rule.
TextSize SdlPlatform::MeasureText(FontId font, const std::string& text) {
    // An empty text has width 0 and the font's line height, so an empty line still takes its
    // height.
    TextSize size{0, TTF_FontHeight(fonts_.at(font))};
    if (!text.empty())
        TTF_SizeUTF8(fonts_.at(font), ShownText(text).c_str(), &size.width, &size.height);
    return size;
}

void SdlPlatform::DrawText(FontId font, int x, int y, const std::string& text, Color color,
                           std::optional<Color> background) {
    const TextSize size = MeasureText(font, text);
    if (background) FillBox(Box{x, y, size.width, size.height}, *background);
    if (text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(fonts_.at(font), ShownText(text).c_str(),
                                                   SDL_Color{color.r, color.g, color.b, 255});
    if (!rendered) return;
    // A texture is made and destroyed for each call; a failed render or upload draws no text.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, rendered);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{x, y, rendered->w, rendered->h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(rendered);
}

// Motion and clicks leave the last mouse position; clicks and first key presses are latched for
// PollInput, so a press released between two polls still counts.
WindowEvents SdlPlatform::PumpEvents() {
    WindowEvents events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_MOUSEMOTION:
                events.mouse = {e.motion.x, e.motion.y};
                break;
            case SDL_MOUSEBUTTONDOWN:
                events.mouse = {e.button.x, e.button.y};
                if (e.button.button == SDL_BUTTON_LEFT) {
                    latched_.left = true;
                    if (e.button.clicks >= 2) events.doubleclick = {e.button.x, e.button.y};
                }
                if (e.button.button == SDL_BUTTON_RIGHT) latched_.right = true;
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored, so holding a key counts one press.
                if (int n = KeyNumberOf(e.key.keysym.scancode); n >= 0 && !e.key.repeat)
                    latched_.keys[n] = latched_.presses[n] = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.active = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.active = true;
                break;
            default:
                break;
        }
    }
    return events;
}

// Returns the latched clicks and presses, clearing them, merged with what is held now; a tap of
// Space between polls shows once in keys and presses.
InputState SdlPlatform::PollInput() {
    InputState in = latched_;
    latched_ = InputState{};
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    for (int n = 0; n < kKeyCount; ++n) in.keys[n] = in.keys[n] || keys[kKeyScancodes[n]];
    in.keys[kKeyEnter] = in.keys[kKeyEnter] || keys[SDL_SCANCODE_KP_ENTER];
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    in.left = in.left || (buttons & SDL_BUTTON_LMASK);
    in.right = in.right || (buttons & SDL_BUTTON_RMASK);
    return in;
}

void SdlPlatform::ShowSystemCursor(bool shown) {
    if (!headless_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

uint32_t SdlPlatform::Ticks() {
    return SDL_GetTicks();
}

void SdlPlatform::Delay(uint32_t ms) {
    if (!headless_) SDL_Delay(ms);
}

// The message always goes to stderr; headless shows no box, which would wait for a click.
void SdlPlatform::ShowMessageBox(const std::string& caption, const std::string& text) {
    std::cerr << caption << ": " << text << "\n";
    if (!headless_)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                 window_);
}

// The previous music is freed and every flag reset first, so a failed open leaves nothing to play.
bool SdlPlatform::OpenMusic(const std::string& path) {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    silentmidi_ = silentplaying_ = loopwave_ = false;
    loopms_ = 0;
    const bool midi = audio::IsMidiFile(path);
    // A bundle's MIDI music comes rendered, and loops in the mixer without a gap.
    const std::string rendered = audio::RenderedMusicName(path);
    // With sound on and the rendered file present, it is opened instead, and PlayMusic loops it
    // forever.
    if (midi && audio_ && std::filesystem::is_regular_file(rendered)) {
        music_ = audio::OpenMusicFile(rendered);
        if (music_) return loopwave_ = true;
    }
    // Nobody hears a headless run: its MIDI music is opened as the mixer would open it, but not
    // synthesized (the synthesizer and its sound font would be most of the player's memory).
    if (headless_ && midi) return silentmidi_ = true;
    if (!audio_) return false;
    music_ = audio::OpenMusicFile(path);
    if (music_ && midi) {
        // The synthesizer plays on until the last notes' tail has faded; the piece loops when
        // its last note ends.
        std::ifstream file(path, std::ios::binary);
        // The whole file is read to find where its last note ends; no length leaves loopms_ at 0,
        // so the piece ends only when the mixer stops it.
        const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
        loopms_ = static_cast<uint32_t>(MidiLoopMicroseconds(bytes).value_or(0) / 1000);
    }
    return music_ != nullptr;
}

void SdlPlatform::PlayMusic() {
    // A rendered wave plays with -1 loops, anything else once; MusicStopped then reports its end.
    if (music_) Mix_PlayMusic(music_, loopwave_ ? -1 : 1);
    playstart_ = SDL_GetTicks();
    silentplaying_ = silentmidi_;
}

void SdlPlatform::StopMusic() {
    if (audio_) Mix_HaltMusic();
    silentplaying_ = false;
}

// Silent MIDI counts as playing until StopMusic; otherwise music has stopped when the mixer is
// idle or, for a MIDI with a loop length, once that many milliseconds have passed since PlayMusic,
// e.g. 90000 for a 90 s piece while its tail still sounds.
bool SdlPlatform::MusicStopped() {
    if (silentmidi_) return !silentplaying_;
    if (!audio_ || !Mix_PlayingMusic()) return true;
    return loopms_ > 0 && SDL_GetTicks() - playstart_ >= loopms_;
}

void SdlPlatform::SetMusicVolume(int volume) {
    // Volume runs 0..1000 and maps onto the mixer's 0..MIX_MAX_VOLUME: 500 gives 64 of 128.
    if (audio_) Mix_VolumeMusic(std::clamp(volume, 0, 1000) * MIX_MAX_VOLUME / 1000);
}

// A chunk is freed only once its channel no longer plays it.
void SdlPlatform::FreeFinishedWaves() {
    std::erase_if(waves_, [](const std::pair<int, Mix_Chunk*>& w) {
        if (Mix_Playing(w.first)) return false;
        Mix_FreeChunk(w.second);
        return true;
    });
}

bool SdlPlatform::PlayWave(std::span<const uint8_t> wav) {
    if (!audio_) return false;
    FreeFinishedWaves();
    Mix_Chunk* chunk = audio::LoadWaveChunk(wav);
    if (!chunk) return false;
    // Channel -1 takes any free channel; with none free the chunk is freed at once and the wave
    // dropped.
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        Mix_FreeChunk(chunk);
        return false;
    }
    // Kept with its channel until FreeFinishedWaves or the destructor frees it.
    waves_.emplace_back(channel, chunk);
    return true;
}

}  // namespace ondrel::engine
