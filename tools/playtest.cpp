#include "playtest.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "ondrel/errors.h"
#include "ondrel/package.h"
#include "run_program.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

namespace {

int CountLines(const std::string& text, std::string_view start) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.starts_with(start);
    return n;
}

}  // namespace

int RunPlaytests(const std::string& game, const fs::path& folder, std::ostream& out,
                 int timeoutseconds) {
    if (!fs::is_regular_file(game)) throw IoError(game + ": no such package");
    std::vector<fs::path> walks;
    if (fs::is_directory(folder))
        for (const auto& f : fs::directory_iterator(folder))
            if (f.is_regular_file() && f.path().extension() == ".walk") walks.push_back(f.path());
    if (walks.empty()) throw IoError(folder.string() + ": no .walk files");
    std::sort(walks.begin(), walks.end());

    const fs::path engine = ProgramBesideTool("engine");
    int passed = 0;
    for (std::size_t i = 0; i < walks.size(); ++i) {
        const fs::path saves = fs::path(GetTempFolder()) / ("playtest-saves-" + std::to_string(i));
        fs::create_directories(saves);
        out << "# " << walks[i].filename().string() << "\n" << std::flush;
        const RunResult r = RunProgram(engine, {"--headless", "--check", "--saves", saves.string(),
                                                "--input", walks[i].string(), game},
                                       timeoutseconds);
        out << r.output;
        const int failed = CountLines(r.output, "not ok ");
        const int checked = CountLines(r.output, "ok ") + failed;
        if (r.timedout) {
            out << "# FAILED: " << walks[i].filename().string() << ", still running after "
                << timeoutseconds << " seconds, stopped\n";
        } else if (r.status == 0) {
            ++passed;
            out << "# passed: " << walks[i].filename().string() << ", " << checked
                << " expectations\n";
        } else {
            out << "# FAILED: " << walks[i].filename().string() << ", " << failed << " of "
                << checked << " expectations failed, exit status " << r.status << "\n";
        }
    }
    out << "# " << passed << " of " << walks.size() << " play-tests passed\n";
    return passed == static_cast<int>(walks.size()) ? 0 : 1;
}

}  // namespace ondrel::tool
