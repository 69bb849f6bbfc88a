// Frames per second of a 1024 x 768 room with 40 instances (alpha, perspective), rain, the
// inventory panel with cells, caption and stats, and hints, and of the room with one instance at
// the largest scale, drawn by the headless software renderer, against frames of the same room
// with its background alone (measured in the same run, in processor time of the drawing thread).

#include <benchmark/benchmark.h>

#include "cpu_time.h"
#include "fault_counter.h"
#include "flow/game/game_extensions.h"
#include "rules/drawing/rain.h"
#include "rules/drawing/render_frame.h"
#include "sdl/sdl_platform.h"

namespace ondrel::engine {
namespace {

constexpr int kWidth = 1024, kHeight = 768, kInstances = 40;

Image Gradient(int w, int h, uint32_t tint) {
    Image image{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | tint | static_cast<uint32_t>((x * 255 / w) << 8 | (y * 255 / h));
    return image;
}

// A sprite with a keyed-out black border, as most game sprites have.
PictureItem Sprite(int w, int h, uint32_t tint) {
    Image image = Gradient(w, h, tint);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4)
                image.pixels[static_cast<std::size_t>(y) * w + x] = 0xFF000000u;
    PictureItem item;
    item.png = EncodePng(image);
    return item;
}

struct BenchRoom {
    // The background alone, or with every instance, the rain, the panel and hints.
    BenchRoom(int instances, bool furnished) : platform(true) {
        s.platform = &platform;
        s.extensions = &extensions;
        s.prefs.width = kWidth;
        s.prefs.height = kHeight;
        platform.OpenWindow("bench", kWidth, kHeight);
        s.tahoma = platform.OpenFont("Tahoma", 12);
        s.lucida = platform.OpenFont("Lucida console", 12);
        PictureItem bg;
        bg.transparent = false;
        bg.png = EncodePng(Gradient(kWidth, kHeight, 0x400000));
        s.background.push_back(MakePicture(platform, bg, "background"));
        troom& room = s.rooms.emplace_back();
        room.miny = 200;
        room.maxy = 700;
        room.objects.emplace_back();  // empty main-character slot
        s.spritesets.resize(instances + 1);
        for (int i = 1; i <= instances; ++i) {
            tobjrec& inst = room.objects.emplace_back();
            inst.name = "object" + std::to_string(i);
            inst.kind = "object";
            inst.active = true;
            inst.x = 40 + (i * 97) % 940;
            inst.y = 150 + (i * 61) % 600;
            inst.hotspotx = 32;
            inst.hotspoty = 96;
            inst.scale = 100;
            inst.depth = static_cast<int16_t>(i % 7);
            inst.alpha = i % 4 == 0 ? 128 : 255;
            inst.perspective = i % 3 == 0;
            inst.minsize = 50;
            inst.maxsize = 150;
            if (i % 4 == 1) {  // a quarter show their hint, on two lines
                inst.curhint = "The " + inst.name + "#seen from here";
                inst.hinttime = 1000;
            }
            s.spritesets[i][kSpriteSlot].push_back(MakePicture(
                platform, Sprite(64, 96, static_cast<uint32_t>(i * 5) << 16), "sprite"));
        }
        if (!furnished) return;
        room.gameroom = true;
        room.weather = "Rain";
        SeedRain(s);
        s.prefs.showhints = true;
        PictureItem panel;
        panel.transparent = false;
        panel.png = EncodePng(Gradient(kWidth, 100, 0x202020));
        s.panelpicture.push_back(MakePicture(platform, panel, "panel"));
        s.inv.invy = kHeight - 100;
        s.inv.showcaption = s.inv.showstats = true;
        s.inv.captionx = 20;
        s.inv.captiony = kHeight - 90;
        s.inv.healthx = 900;
        s.inv.healthy = kHeight - 90;
        s.roomcaption = "The great hall";
        for (int c = 0; c < 10; ++c) {
            tshellrec& cell = s.inv.shells[c];
            cell = {200 + 60 * c, kHeight - 70, 248 + 60 * c,
                    kHeight - 22, true,         "subject" + std::to_string(c)};
            s.cellpics[c] = MakePicture(platform, Sprite(48, 48, 0x8000u), "cell");
        }
        // The mouse over one instance, whose hint shows too.
        s.mousex = room.objects[2].x;
        s.mousey = room.objects[2].y - 40;
    }

    void Frame() {
        RenderFrame(s);
        platform.Present();
    }

    SdlPlatform platform;
    GameExtensions extensions;
    EngineState s;
};

void BM_FurnishedFrame(benchmark::State& state) {
    BenchRoom baseline(0, false);
    BenchRoom room(kInstances, true);
    for (auto _ : state) room.Frame();
    const int frames = 200;
    const long before = bench::MinorFaults();
    const double background = bench::SecondsPerCall([&] { baseline.Frame(); }, frames);
    const long between = bench::MinorFaults();
    const double frame = bench::SecondsPerCall([&] { room.Frame(); }, frames);
    state.counters["fps"] = 1.0 / frame;
    state.counters["baseline_fps"] = 1.0 / background;
    state.counters["cost_vs_background"] = frame / background;
    state.counters["faults_per_frame"] =
        static_cast<double>(bench::MinorFaults() - between) / frames;
    state.counters["baseline_faults_per_frame"] = static_cast<double>(between - before) / frames;
}
BENCHMARK(BM_FurnishedFrame)->Unit(benchmark::kMillisecond);

// One instance at the largest scale a record holds (32767 %), half transparent and covering the
// window many times over, against the background alone: only what shows is drawn, scaled once and
// kept, so it costs about one more full-window picture.
void BM_LargestScaleInstanceFrame(benchmark::State& state) {
    BenchRoom baseline(0, false);
    BenchRoom room(1, false);
    tobjrec& giant = room.s.rooms[0].objects[1];
    giant.x = kWidth / 2;
    giant.y = kHeight / 2;
    giant.scale = 32767;
    giant.alpha = 128;
    giant.perspective = false;
    for (auto _ : state) room.Frame();
    const int frames = 50;
    const long before = bench::MinorFaults();
    const double background = bench::SecondsPerCall([&] { baseline.Frame(); }, frames);
    const long between = bench::MinorFaults();
    const double frame = bench::SecondsPerCall([&] { room.Frame(); }, frames);
    state.counters["fps"] = 1.0 / frame;
    state.counters["cost_vs_background"] = frame / background;
    state.counters["faults_per_frame"] =
        static_cast<double>(bench::MinorFaults() - between) / frames;
    state.counters["baseline_faults_per_frame"] = static_cast<double>(between - before) / frames;
}
BENCHMARK(BM_LargestScaleInstanceFrame)->Unit(benchmark::kMillisecond);

void BM_FrameBackgroundOnly(benchmark::State& state) {
    BenchRoom room(0, false);
    for (auto _ : state) room.Frame();
}
BENCHMARK(BM_FrameBackgroundOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrel::engine

BENCHMARK_MAIN();
