// `ondrel-tool pack` on game folders of 1,000 and 4,000 entries, against zipping the same files
// with libzip alone in one session, timed in the same run. Per entry the two should stay level:
// pack is linear in entries.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "cpu_time.h"
#include "fault_counter.h"
#include "game_builder.h"
#include "ondrel/package.h"
#include "ondrel/record_file.h"
#include "unpack.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

// A small game unpacked into a folder, with `count` more files of a few hundred bytes each.
struct GameFolder {
    explicit GameFolder(int count) {
        std::string pattern = (fs::temp_directory_path() / "ondrel-pack-bench-XXXXXX").string();
        root = mkdtemp(pattern.data());
        engine::test::GameBuilder g;
        g.AddRoom("hall");
        g.Write(root / "game.adg");
        std::ostringstream notes;
        UnpackPackage(Package(root / "game.adg"), root / "game", notes);
        fs::create_directories(root / "game" / "music");
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> bytes(300);
            for (std::size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<uint8_t>((i * 31 + b * b) % 251);
            WriteFileBytes(
                (root / "game" / "music" / ("track" + std::to_string(i) + ".mid")).string(), bytes);
        }
        const std::string prefix = (root / "game").string() + "/";
        for (const auto& e : fs::recursive_directory_iterator(root / "game"))
            if (e.is_regular_file()) {
                files.push_back(e.path());
                names.push_back(e.path().string().substr(prefix.size()));
            }
    }
    ~GameFolder() { fs::remove_all(root); }

    fs::path root;
    std::vector<fs::path> files;
    std::vector<std::string> names;
};

// The baseline: every file read and deflated into a fresh archive, in one session.
void ZipFiles(const GameFolder& game, const fs::path& path) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip == nullptr) throw std::runtime_error(path.string() + ": cannot create");
    std::vector<std::vector<uint8_t>> kept;
    kept.reserve(game.files.size());
    for (std::size_t i = 0; i < game.files.size(); ++i) {
        const std::vector<uint8_t>& bytes =
            kept.emplace_back(ReadFileBytes(game.files[i].string()));
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        const zip_int64_t index =
            zip_file_add(zip, game.names[i].c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 0) != 0)
            throw std::runtime_error(path.string() + ": cannot add " + game.names[i]);
    }
    if (zip_close(zip) != 0) throw std::runtime_error(path.string() + ": cannot write");
}

void BM_PackFolder(benchmark::State& state) {
    const GameFolder game(static_cast<int>(state.range(0)));
    double pack = 0, zip = 0, worst = 0;
    long packfaults = 0, zipfaults = 0, mostfaults = 0;
    for (auto _ : state) {
        const long before = bench::MinorFaults();
        const double p = bench::SecondsPerCall(
            [&] { PackFolder(game.root / "game", game.root / "packed.adg"); }, 1);
        const long between = bench::MinorFaults();
        const double z =
            bench::SecondsPerCall([&] { ZipFiles(game, game.root / "zipped.zip"); }, 1);
        packfaults += between - before;
        zipfaults += bench::MinorFaults() - between;
        worst = std::max(worst, p / z);
        mostfaults = std::max(mostfaults, between - before);
        state.SetIterationTime(p);
        pack += p;
        zip += z;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["faults"] = static_cast<double>(packfaults) / n;
    state.counters["zip_faults"] = static_cast<double>(zipfaults) / n;
    state.counters["entries"] = static_cast<double>(game.files.size());
    state.counters["pack_us_per_entry"] = pack / n / static_cast<double>(game.files.size()) * 1e6;
    state.counters["zip_ms"] = zip / n * 1e3;
    state.counters["vs_zip"] = pack / zip;
    // A run that pays for fresh pages stands out here, not in the mean.
    state.counters["worst_vs_zip"] = worst;
    state.counters["most_faults"] = static_cast<double>(mostfaults);
}
BENCHMARK(BM_PackFolder)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
}  // namespace ondrel::tool

BENCHMARK_MAIN();
