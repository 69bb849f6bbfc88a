// Saving and loading a large game (SaveGame and LoadGame as scripts run them), against writing
// the slot's entries as a zip archive in one pass and reading them back, timed in the same run.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <stdexcept>

#include "cpu_time.h"
#include "fault_counter.h"
#include "flow/saves/saved_game.h"
#include "large_game.h"
#include "ondrel/package.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// Reads every entry of the archive into memory, in the order EntryNames gives. The constructor
// uses it to snapshot the slot, and the load benchmark uses it as its baseline read.
Entries ReadAll(const fs::path& archive) {
    Package package(archive);
    Entries entries;
    for (const std::string& name : package.EntryNames())
        entries.emplace_back(name, package.ReadEntry(name));
    return entries;
}

// The baseline writer: every entry deflated into a fresh archive, in one session.
void WriteZip(const fs::path& path, const Entries& entries) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) throw std::runtime_error(path.string() + ": cannot create");
    for (const auto& [name, bytes] : entries) {
        // A freep of 0 leaves the bytes owned by entries. libzip reads them when zip_close writes
        // the archive, so entries must outlive that call.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 0) != 0)
            throw std::runtime_error(path.string() + ": cannot add " + name);
    }
    if (zip_close(zip) != 0) throw std::runtime_error(path.string() + ": cannot write");
}

// Holds a large game that is loaded and saved to slot 1 once. The player member is constructed,
// which starts the engine, before the constructor body runs Load and SaveGame.
struct SavedLargeGame {
    SavedLargeGame() {
        player.Load();
        SaveGame(player.s, 1);
        // Any message left after saving is taken as failure, and the last one is reported.
        if (!player.s.messages.empty())
            throw std::runtime_error("saving failed: " + player.s.messages.back().text);
        slot = SlotPath(player.s, 1);
        // The saved entries are kept so the baseline writes exactly what SaveGame wrote. bytes_
        // sums their sizes for slot_mb.
        entries = ReadAll(slot);
        for (const auto& [name, bytes] : entries) bytes_ += bytes.size();
    }
    bench::LargeGamePlayer player;
    fs::path slot;
    Entries entries;
    std::size_t bytes_ = 0;
};

void BM_SaveLargeGame(benchmark::State& state) {
    SavedLargeGame game;
    // The baseline archive sits beside the slot, so both writes go to the same folder.
    const fs::path copy = game.slot.parent_path() / "baseline.zip";
    double save = 0, write = 0;
    long savefaults = 0, writefaults = 0;
    for (auto _ : state) {
        const long f0 = bench::MinorFaults();
        // Each iteration saves over slot 1 again. Only this time is reported as the iteration
        // time; the zip write only feeds the counters.
        const double s = bench::SecondsPerCall([&] { SaveGame(game.player.s, 1); }, 1);
        const long f1 = bench::MinorFaults();
        const double w = bench::SecondsPerCall([&] { WriteZip(copy, game.entries); }, 1);
        savefaults += f1 - f0;
        writefaults += bench::MinorFaults() - f1;
        state.SetIterationTime(s);
        save += s;
        write += w;
    }
    // Gives the average per iteration; for example, 10 faults over 5 iterations gives 2.
    const auto per = [&](long n) { return static_cast<double>(n) / state.iterations(); };
    state.counters["save_faults"] = per(savefaults);
    state.counters["zip_write_faults"] = per(writefaults);
    state.counters["slot_mb"] = static_cast<double>(game.bytes_) / 1e6;
    state.counters["zip_write_ms"] = write / static_cast<double>(state.iterations()) * 1e3;
    state.counters["vs_zip_write"] = save / write;
}
BENCHMARK(BM_SaveLargeGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_LoadSavedLargeGame(benchmark::State& state) {
    SavedLargeGame game;
    double load = 0, read = 0;
    long loadfaults = 0, readfaults = 0;
    for (auto _ : state) {
        const long before = bench::MinorFaults();
        // Every iteration loads the slot the constructor wrote, and the baseline reads that same
        // file.
        const double l = bench::SecondsPerCall([&] { LoadGame(game.player.s, 1); }, 1);
        const long between = bench::MinorFaults();
        const double r =
            bench::SecondsPerCall([&] { benchmark::DoNotOptimize(ReadAll(game.slot)); }, 1);
        loadfaults += between - before;
        readfaults += bench::MinorFaults() - between;
        state.SetIterationTime(l);
        load += l;
        read += r;
    }
    state.counters["faults"] =
        static_cast<double>(loadfaults) / static_cast<double>(state.iterations());
    state.counters["zip_read_faults"] =
        static_cast<double>(readfaults) / static_cast<double>(state.iterations());
    // The messages are checked only once, after all iterations, and the last one is reported.
    if (!game.player.s.messages.empty())
        state.SkipWithError(("loading failed: " + game.player.s.messages.back().text).c_str());
    state.counters["zip_read_ms"] = read / static_cast<double>(state.iterations()) * 1e3;
    // This is a ratio of summed times, so 5 loads of 40 ms against 5 reads of 10 ms gives 4.
    state.counters["vs_zip_read"] = load / read;
}
BENCHMARK(BM_LoadSavedLargeGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace ondrel::engine

BENCHMARK_MAIN();
