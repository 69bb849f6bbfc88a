// The room editor's view redraw of a furnished 1024 x 768 room (30 placed objects of 64 x 96
// with transparent borders, 10 zones, 10 paths, every switch on) against drawing the background
// alone into the same off-screen image, timed in the same run; and one drag step (a pointer move
// of the object under the pointer and the redraw it asks for).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <array>

#include "cpu_time.h"
#include "project/room_gestures.h"
#include "room/room_painter.h"

namespace ondrel::editor {
namespace {

constexpr int kWidth = 1024, kHeight = 768;

QImage Background() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return image;
}

// A figure with a transparent border of 6 pixels, as a keyed-out sprite looks.
QImage Sprite(int shade) {
    QImage image(64, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(6, 6, 52, 84, QColor(shade, 255 - shade, 128));
    return image;
}

struct BenchRoom {
    BenchRoom() : background(Background()), target(kWidth, kHeight, QImage::Format_RGB32) {
        room.name = "bench";
        room.background = "back.dxg";
        room.miny = 200;
        room.maxy = 700;
        room.minsize = 50;
        room.maxsize = 100;
        for (int slot = 0; slot < 30; ++slot) {
            room.objects[slot] = {"object" + std::to_string(slot), 40 + (slot % 10) * 96,
                                  120 + (slot / 10) * 220, 0, 100};
            pictures[slot] = {Sprite(slot * 8), 32, 95, slot % 4};
        }
        for (int slot = 0; slot < 10; ++slot) {
            tzonerec& zone = room.zones[slot];
            zone.used = true;
            zone.left = slot * 100;
            zone.top = 600;
            zone.right = slot * 100 + 80;
            zone.bottom = 760;
            zone.destx = slot * 100 + 40;
            zone.desty = 560;
            room.paths[slot] = {"path" + std::to_string(slot), "<left>", slot * 100, 20,
                                slot * 100 + 90, 180};
        }
        scene.room = &room;
        scene.background = &background;
        scene.pictures = &pictures;
        scene.gamewidth = kWidth;
        scene.object = 4;
        scene.zone = 2;
        scene.path = 3;
    }

    void Redraw() { PaintRoom(target, scene); }

    void BackgroundAlone() {
        target.fill(Qt::black);
        QPainter painter(&target);
        painter.drawImage(0, 0, background);
    }

    troomrec room;
    QImage background;
    std::array<SlotPicture, 30> pictures;
    QImage target;
    RoomScene scene;
};

void BM_RoomViewRedraw(benchmark::State& state) {
    BenchRoom bench;
    for (auto _ : state) bench.Redraw();
    const int calls = 200;
    const double alone = bench::SecondsPerCall([&] { bench.BackgroundAlone(); }, calls);
    const double redraw = bench::SecondsPerCall([&] { bench.Redraw(); }, calls);
    state.counters["redraws_per_s"] = 1.0 / redraw;
    state.counters["cost_vs_background"] = redraw / alone;
}
BENCHMARK(BM_RoomViewRedraw)->Unit(benchmark::kMillisecond);

void BM_RoomViewBackgroundAlone(benchmark::State& state) {
    BenchRoom bench;
    for (auto _ : state) bench.BackgroundAlone();
}
BENCHMARK(BM_RoomViewBackgroundAlone)->Unit(benchmark::kMillisecond);

// One step of dragging object 4: the move changes the record, then the view is redrawn.
void BM_RoomViewDragStep(benchmark::State& state) {
    BenchRoom bench;
    RoomGesture gesture{"holding_object", 4, -1, -1, {0, 0}};
    int step = 0;
    auto drag = [&] {
        ++step;
        MoveGesture(bench.room, 300 + step % 200, 300 + step % 150, gesture);
        bench.Redraw();
    };
    for (auto _ : state) drag();
    const double seconds = bench::SecondsPerCall(drag, 200);
    state.counters["drag_steps_per_s"] = 1.0 / seconds;
}
BENCHMARK(BM_RoomViewDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrel::editor

int main(int argc, char** argv) {
    // Images and painters need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
