// The SDL platform's window: full screen and back leaves a window the user may size (on an X
// server of its own, as the dummy video driver keeps no border), and a sized window shows the
// whole picture, scaled and centred with black bars where its proportions differ, with the mouse
// mapped back onto the game's surface (on the dummy driver, whose window surface can be read).

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

constexpr int kGameWidth = 320, kGameHeight = 200;

// An Xvfb server on a display number it picks itself, for as long as the object lives.
class XvfbServer {
  public:
    XvfbServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number ends with a line break, which may come in a write of its own.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& display() const { return display_; }  // empty when it did not start

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// Events until the window has the size asked for, or a second has passed.
void AwaitWindowSize(SdlPlatform& platform, SDL_Window* window, int w, int h) {
    for (int i = 0; i < 100; ++i) {
        platform.PumpEvents();
        int cw = 0, ch = 0;
        SDL_GetWindowSize(window, &cw, &ch);
        if (cw == w && ch == h) return;
        SDL_Delay(10);
    }
}

TEST(SdlWindowOnX, StartsFixedAndF4TwiceReturnsToAWindowTheUserCanSize) {
    XvfbServer server;
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to run an X server";
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlPlatform platform(false);
        platform.OpenWindow("Window test", kGameWidth, kGameHeight);
        SDL_Window* window = platform.window();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
        EXPECT_TRUE(platform.ToggleFullScreen());
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_FALSE(platform.ToggleFullScreen());
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);
        AwaitWindowSize(platform, window, kGameWidth, kGameHeight);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, kGameWidth);
        EXPECT_EQ(h, kGameHeight);
        SDL_SetWindowSize(window, 640, 600);
        AwaitWindowSize(platform, window, 640, 600);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 600);
    }
    unsetenv("DISPLAY");
}

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform_ = std::make_unique<SdlPlatform>(false);
        platform_->OpenWindow("Window test", kGameWidth, kGameHeight);
        window_ = platform_->window();
        ASSERT_NE(window_, nullptr);
    }

    Uint32 Flags() const { return SDL_GetWindowFlags(window_); }

    // The colour the window shows at (x, y) after the last Present.
    Uint32 ShownAt(int x, int y) const {
        SDL_Surface* shown = SDL_GetWindowSurface(window_);
        EXPECT_NE(shown, nullptr) << SDL_GetError();
        if (!shown || x < 0 || y < 0 || x >= shown->w || y >= shown->h) return 0xDEADBEEF;
        SDL_LockSurface(shown);
        Uint32 px = 0;
        const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
        std::memcpy(&px, row + x * shown->format->BytesPerPixel, sizeof px);
        SDL_UnlockSurface(shown);
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(px, shown->format, &r, &g, &b);
        return 0xFF000000u | r << 16 | g << 8 | b;
    }

    // Where the platform reports a mouse moved to window pixel (x, y).
    std::array<int, 2> MouseAt(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window_);
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        const WindowEvents events = platform_->PumpEvents();
        EXPECT_TRUE(events.mouse.has_value());
        return events.mouse.value_or(std::array<int, 2>{-1, -1});
    }

    std::unique_ptr<SdlPlatform> platform_;
    SDL_Window* window_ = nullptr;
};

TEST_F(SdlWindow, ASizedWindowShowsThePictureLetterboxedAndMapsTheMouseBack) {
    constexpr Uint32 kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u;
    platform_->ToggleFullScreen();
    platform_->ToggleFullScreen();
    struct Case {
        int w, h;     // the window's new size
        SDL_Rect at;  // where the picture must show
    };
    const Case cases[] = {
        {640, 600, {0, 100, 640, 400}},   // taller: bars above and below
        {1000, 200, {340, 0, 320, 200}},  // wider: bars left and right
        {160, 100, {0, 0, 160, 100}},     // smaller, same proportions: no bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        SDL_SetWindowSize(window_, c.w, c.h);
        platform_->PumpEvents();
        platform_->Clear(Color{255, 0, 0});
        // The surface's bottom-right corner, to find the picture's far corner at half size too.
        platform_->FillBox(Box{kGameWidth - 2, kGameHeight - 2, 2, 2}, Color{0, 0, 255});
        platform_->Present();

        const SDL_Rect& a = c.at;
        EXPECT_EQ(ShownAt(a.x, a.y), kRed);
        EXPECT_EQ(ShownAt(a.x + a.w - 1, a.y + a.h - 1), kBlue);
        EXPECT_EQ(ShownAt(a.x + a.w / 2, a.y + a.h / 2), kRed);
        if (a.y > 0) {
            EXPECT_EQ(ShownAt(a.x + a.w / 2, a.y - 1), kBlack);
            EXPECT_EQ(ShownAt(a.x + a.w / 2, a.y + a.h), kBlack);
        }
        if (a.x > 0) {
            EXPECT_EQ(ShownAt(a.x - 1, a.y + a.h / 2), kBlack);
            EXPECT_EQ(ShownAt(a.x + a.w, a.y + a.h / 2), kBlack);
        }

        // Window pixels land on the surface pixel they show.
        auto surface = [&](int x, int y) {
            return std::array<int, 2>{(x - a.x) * kGameWidth / a.w, (y - a.y) * kGameHeight / a.h};
        };
        for (auto [x, y] : {std::array<int, 2>{a.x, a.y},
                            {a.x + a.w / 2, a.y + a.h / 3},
                            {a.x + a.w - 1, a.y + a.h - 1}})
            EXPECT_EQ(MouseAt(x, y), surface(x, y)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace ondrel::engine
