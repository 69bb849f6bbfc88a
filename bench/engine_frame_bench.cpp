// Frames per second of a 1024 x 768 room with 40 instances, drawn by the headless software
// renderer, against frames of the same room with its background alone (measured in the same run).

#include <benchmark/benchmark.h>

#include <chrono>

#include "frame/render_frame.h"
#include "sdl/sdl_platform.h"
#include "state/extensions.h"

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
    explicit BenchRoom(int instances) : platform(true) {
        s.platform = &platform;
        s.extensions = &extensions;
        s.prefs.width = kWidth;
        s.prefs.height = kHeight;
        platform.OpenWindow("bench", kWidth, kHeight);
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
            s.spritesets[i][kSpriteSlot].push_back(MakePicture(
                platform, Sprite(64, 96, static_cast<uint32_t>(i * 5) << 16), "sprite"));
        }
    }

    void Frame() {
        RenderFrame(s);
        platform.Present();
    }

    SdlPlatform platform;
    Extensions extensions;
    EngineState s;
};

double SecondsPerFrame(BenchRoom& room, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) room.Frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_FrameWithFortyInstances(benchmark::State& state) {
    BenchRoom baseline(0);
    const double baselineframe = SecondsPerFrame(baseline, 200);
    BenchRoom room(kInstances);
    for (auto _ : state) room.Frame();
    const double frame = SecondsPerFrame(room, 200);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["baseline_fps"] = 1.0 / baselineframe;
    state.counters["cost_vs_background"] = frame / baselineframe;
}
BENCHMARK(BM_FrameWithFortyInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameBackgroundOnly(benchmark::State& state) {
    BenchRoom room(0);
    for (auto _ : state) room.Frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameBackgroundOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ondrel::engine

BENCHMARK_MAIN();
