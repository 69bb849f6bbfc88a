// Loading a large game as the player does it (BuildGame on the headless platform), against reading
// the bytes of the same entries out of the package, timed in the same run; and the memory the
// loaded game holds, counted by this program's own operator new, beside the bytes its instances
// take in the stored layout.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "cpu_time.h"
#include "fault_counter.h"
#include "large_game.h"
#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_footprint.h"

namespace {

// Bytes held through operator new, and the most held at once since the last reset.
std::atomic<std::size_t> held{0}, peak{0};

void* Counted(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t now = held += malloc_usable_size(p);
    for (std::size_t top = peak; now > top && !peak.compare_exchange_weak(top, now);) {
    }
    return p;
}

void Uncounted(void* p) {
    if (p == nullptr) return;
    held -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
    return Counted(n);
}
void* operator new[](std::size_t n) {
    return Counted(n);
}
void operator delete(void* p) noexcept {
    Uncounted(p);
}
void operator delete[](void* p) noexcept {
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Uncounted(p);
}

namespace ondrel::engine {
namespace {

std::size_t ReadEntries(const std::vector<std::string>& entries) {
    Package package(bench::LargeGame());
    std::size_t bytes = 0;
    for (const std::string& entry : entries)
        if (std::optional<std::vector<uint8_t>> b = package.OpenEntry(entry)) bytes += b->size();
    return bytes;
}

// Processor seconds of BuildGame, without setting up the window; adds its minor faults to
// `faults`.
double LoadSeconds(long& faults) {
    bench::LargeGamePlayer player;
    const long before = bench::MinorFaults();
    const double seconds = bench::SecondsPerCall([&] { player.Load(); }, 1);
    faults += bench::MinorFaults() - before;
    return seconds;
}

double ReadSeconds(const std::vector<std::string>& entries) {
    return bench::SecondsPerCall([&] { benchmark::DoNotOptimize(ReadEntries(entries)); }, 1);
}

void BM_LoadLargeGame(benchmark::State& state) {
    bench::LargeGame();
    const std::vector<std::string> entries = bench::EntriesReadWhenLoading();
    double load = 0, read = 0;
    long loadfaults = 0, readfaults = 0;
    for (auto _ : state) {
        // Alternating the two spreads any change in the machine's load over both.
        const double l = LoadSeconds(loadfaults);
        const long before = bench::MinorFaults();
        const double r = ReadSeconds(entries);
        readfaults += bench::MinorFaults() - before;
        state.SetIterationTime(l);
        load += l;
        read += r;
    }
    state.counters["faults"] =
        static_cast<double>(loadfaults) / static_cast<double>(state.iterations());
    state.counters["read_faults"] =
        static_cast<double>(readfaults) / static_cast<double>(state.iterations());
    state.counters["read_entries_ms"] = read / static_cast<double>(state.iterations()) * 1e3;
    state.counters["vs_read"] = load / read;
    state.counters["entry_mb"] = static_cast<double>(ReadEntries(entries)) / 1e6;
}
BENCHMARK(BM_LoadLargeGame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Memory: the most held while loading, what the loaded game holds, and the instances' bytes in
// the stored layout.
void BM_LoadedGameMemory(benchmark::State& state) {
    bench::LargeGame();
    for (auto _ : state) {
        const std::size_t before = held;
        const struct mallinfo2 mallocbefore = mallinfo2();
        bench::LargeGamePlayer player;
        peak = held.load();
        player.Load();
        const struct mallinfo2 mallocafter = mallinfo2();
        std::size_t instances = 0, instancebytes = 0, slotbytes = 0;
        for (const troom& room : player.s.rooms) {
            instances += room.objects.size();
            for (const tobjrec& inst : room.objects) instancebytes += RecordFootprint(inst);
        }
        const std::vector<tobjrec>& objrecs = player.s.objrecs;
        for (const tobjrec& rec : objrecs) slotbytes += RecordFootprint(rec);
        slotbytes += (objrecs.capacity() - objrecs.size()) * sizeof(tobjrec);
        state.counters["bytes_per_instance"] =
            static_cast<double>(instancebytes) / static_cast<double>(instances);
        state.counters["bytes_per_object_slot"] =
            static_cast<double>(slotbytes) / static_cast<double>(objrecs.size());
        state.counters["instances"] = static_cast<double>(instances);
        state.counters["layout_mb"] = static_cast<double>(instances * kRecordSize<tobjrec>) / 1e6;
        state.counters["held_mb"] = static_cast<double>(held - before) / 1e6;
        state.counters["peak_mb"] = static_cast<double>(peak - before) / 1e6;
        state.counters["malloc_mb"] =
            static_cast<double>((mallocafter.uordblks + mallocafter.hblkhd) -
                                (mallocbefore.uordblks + mallocbefore.hblkhd)) /
            1e6;
        state.counters["tobjrec_bytes"] = static_cast<double>(sizeof(tobjrec));
    }
}
BENCHMARK(BM_LoadedGameMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ondrel::engine

BENCHMARK_MAIN();
