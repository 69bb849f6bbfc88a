// The editor opening the large game up to an idle main window (the window shown maximised, the
// game loaded, the tree built, every pending event handled), on Qt's offscreen platform in this
// process, against reading every entry of the same package, timed in the same run; and the
// memory the open window holds, as the process's resident set.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cpu_time.h"
#include "fault_counter.h"
#include "frame/tmainform.h"
#include "large_game.h"
#include "ondrel/package.h"

namespace ondrel::editor {
namespace {

namespace fs = std::filesystem;

// Resident and peak resident megabytes of this process.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1e3;
    return 0;
}

std::size_t ReadEveryEntry(const fs::path& game) {
    Package package(game);
    std::size_t bytes = 0;
    for (const std::string& name : package.EntryNames()) bytes += package.ReadEntry(name).size();
    return bytes;
}

// The editor as its program starts it, with its own folder for the settings.
struct OpenEditor {
    explicit OpenEditor(const fs::path& game) : frame(project, fs::current_path().string()) {
        frame.showMaximized();
        frame.Start(QString::fromStdString(game.string()));
        QApplication::processEvents();
        if (!project.IsOpen()) throw std::runtime_error("the editor did not open the game");
    }
    Project project;
    Tmainform frame;
};

void BM_EditorOpensLargeGame(benchmark::State& state) {
    const fs::path game = fs::absolute(bench::LargeGame());
    ReadEveryEntry(game);
    double open = 0, read = 0, idle = 0, held = 0;
    long faults = 0, readfaults = 0;
    for (auto _ : state) {
        const double before = StatusMegabytes("VmRSS");
        const long start = bench::MinorFaults();
        std::unique_ptr<OpenEditor> editor;
        const double o =
            bench::SecondsPerCall([&] { editor = std::make_unique<OpenEditor>(game); }, 1);
        const long between = bench::MinorFaults();
        idle = StatusMegabytes("VmRSS");
        held = idle - before;
        const double r =
            bench::SecondsPerCall([&] { benchmark::DoNotOptimize(ReadEveryEntry(game)); }, 1);
        faults += between - start;
        readfaults += bench::MinorFaults() - between;
        editor.reset();
        state.SetIterationTime(o);
        open += o;
        read += r;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_entries_ms"] = read / n * 1e3;
    state.counters["vs_read"] = open / read;
    state.counters["faults"] = static_cast<double>(faults) / n;
    state.counters["read_faults"] = static_cast<double>(readfaults) / n;
    state.counters["idle_rss_mb"] = idle;
    state.counters["held_mb"] = held;
    state.counters["peak_rss_mb"] = StatusMegabytes("VmHWM");
}
BENCHMARK(BM_EditorOpensLargeGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace ondrel::editor

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept working folders go to a state folder of this run, not the user's.
    const std::filesystem::path state = std::filesystem::temp_directory_path() /
                                        ("ondrel-editor-bench-" + std::to_string(getpid()));
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    {
        QApplication app(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::filesystem::remove_all(state);
    return 0;
}
