// What the programs write and what the tools read, at paths that are no regular file: every
// writer refuses a target it would turn into a file or write through, every reader an input that
// would never end or never come, each with one line naming the path, leaving it as it was and
// writing nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fstream>
#include <functional>

#include "engine_process.h"
#include "hostile_games.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "program_paths.h"
#include "test_support.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

// One kind of target that is not a regular file: a label for the trace, a function that creates it
// at a given path, and the text the error line must hold after "path: ".
struct Kind {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* said;
};

// Each writer in the first test runs once against every entry here, so adding a kind adds one case
// per writer.
const Kind kTargets[] = {
    {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
    // The numbers of the full device, as in the report that found this.
    {"device",
     [](const fs::path& p) { ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0); },
     "is a device"},
    {"link to a file",
     [](const fs::path& p) {
         // The link's target is created beside it with known contents, so the test can later check
         // that nothing was written through the link.
         std::ofstream(p.parent_path() / "real") << "old";
         // The link's target is relative, so it resolves within the link's own folder, the scratch
         // folder.
         fs::create_symlink("real", p);
     },
     "is a symbolic link"},
};

// Each case gets a fresh scratch folder holding a game written by SoundGame, and every program
// runs with that folder as its working directory.
class ToolFiles : public ::testing::Test {
  protected:
    void SetUp() override { test::SoundGame().Write(game_); }

    // Under `timeout`, so that a hang fails the case instead of the whole run.
    test::ProcessResult Run(const std::string& program, const std::vector<std::string>& args) {
        // timeout's own arguments come first: thirty seconds, then the program, then its
        // arguments. timeout exits with 124 when it has to stop the program, which the status
        // checks tell apart from a refusal's 1.
        std::vector<std::string> all = {"30", program};
        all.insert(all.end(), args.begin(), args.end());
        return test::RunProcess("timeout", all, scratch_.path());
    }

    // Declared before game_ so that it is constructed first, since game_'s initializer uses it.
    ondrel::test::ScratchFolder scratch_;
    const fs::path game_ = scratch_ / "game.adg";
};

TEST_F(ToolFiles, EveryWriterRefusesATargetThatIsNoRegularFile) {
    const std::string engine = ondrel::test::kEnginePath, tool = ondrel::test::kToolPath;
    const std::string game = game_.string(), saves = (scratch_ / "saves").string();
    const struct {
        const char* name;
        std::string program;
        std::function<std::vector<std::string>(const std::string&)> args;
    } writers[] = {
        {"screenshot", engine,
         [&](const std::string& t) {
             return std::vector<std::string>{"--headless", "--ticks",      "1", "--saves",
                                             saves,        "--screenshot", t,   game};
         }},
        {"state dump", engine,
         [&](const std::string& t) {
             return std::vector<std::string>{"--headless", "--ticks",      "1", "--saves",
                                             saves,        "--dump-state", t,   game};
         }},
        {"PO file", tool,
         [&](const std::string& t) {
             return std::vector<std::string>{"lang", "export", game, "1", t};
         }},
        {"demo game", tool,
         [&](const std::string& t) {
             return std::vector<std::string>{"make-demo", t};
         }},
        {"package of put", tool,
         [&](const std::string& t) {
             return std::vector<std::string>{"put", t, "music\\a.mid", game};
         }},
    };
    // Five writers times three kinds make fifteen runs. All of them reuse the same target path,
    // which is removed at the end of each iteration so that the next make starts from nothing.
    for (const auto& writer : writers)
        for (const Kind& kind : kTargets) {
            SCOPED_TRACE(std::string(writer.name) + " onto a " + kind.name);
            const fs::path target = scratch_ / "target";
            kind.make(target);
            const test::ProcessResult r = Run(writer.program, writer.args(target.string()));
            // Status 1 is the refusal. 124 would mean timeout ended a hang; 0 would mean the write
            // was accepted.
            EXPECT_EQ(r.status, 1) << r.errors;
            // The error must name the path exactly as passed, then ": " and the kind's text, for
            // example "<scratch>/target: is a FIFO".
            EXPECT_NE(r.errors.find(target.string() + ": " + kind.said), std::string::npos)
                << r.errors;
            // symlink_status does not follow links, so for the link kind this checks that the link
            // itself was not replaced by a regular file.
            EXPECT_EQ(fs::symlink_status(target).type() == fs::file_type::regular, false);
            // Only the link kind creates "real", and its contents must still be "old" after the
            // run.
            if (fs::exists(scratch_ / "real")) {
                std::ifstream in(scratch_ / "real");
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
            }
            // Any name in the scratch folder containing ".ondrel-tmp." fails the case, so no
            // writer may leave such a temporary file behind after refusing.
            for (const auto& e : fs::directory_iterator(scratch_.path()))
                EXPECT_EQ(e.path().filename().string().find(".ondrel-tmp."), std::string::npos)
                    << e.path();
            // Removing the link removes only the link, so "real" is removed separately. Removing a
            // path that does not exist just returns false.
            fs::remove(target);
            fs::remove(scratch_ / "real");
        }
}

// put, picset and waveset must each refuse an input that is not a regular file or is over
// kMaxEntryBytes, exiting with 1, leaving the game's bytes unchanged and never creating out.
TEST_F(ToolFiles, PutPicsetAndWavesetReadOnlyWhatPackWouldRead) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string said;
    } inputs[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        // The numbers of the zero device, which never ends.
        {"device",
         [](const fs::path& p) { ASSERT_EQ(mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0); },
         "not a regular file"},
        {"file over the entry limit",
         [](const fs::path& p) {
             // Opening the stream creates the file, and resize_file then makes it exactly one byte
             // longer than the limit.
             std::ofstream(p) << "";
             fs::resize_file(p, kMaxEntryBytes + 1);  // sparse: costs no disk
         },
         std::to_string(kMaxEntryBytes + 1) + " bytes, over the limit"},
    };
    const fs::path out = scratch_ / "out";
    // The game's bytes before any command, compared after each command so that a put that partly
    // rewrote the package is caught.
    const std::string before = [&] {
        std::ifstream in(game_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    const std::string tool = ondrel::test::kToolPath;
    for (const auto& input : inputs) {
        // One path serves all three inputs in turn and is removed after each one.
        const fs::path file = scratch_ / "input.wav";
        input.make(file);
        // put would write into the game package; picset and waveset would write to out, which must
        // not appear.
        const std::vector<std::vector<std::string>> commands = {
            {"put", game_.string(), "music\\a.mid", file.string()},
            {"picset", out.string(), file.string()},
            {"waveset", out.string(), file.string()},
        };
        for (const std::vector<std::string>& args : commands) {
            SCOPED_TRACE(args[0] + " from a " + input.name);
            const test::ProcessResult r = Run(tool, args);
            EXPECT_EQ(r.status, 1) << r.errors;  // not 124: timeout did not have to end it
            EXPECT_NE(r.errors.find(file.string() + ": " + input.said), std::string::npos)
                << r.errors;
            EXPECT_FALSE(fs::exists(out));
            std::ifstream in(game_, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        }
        fs::remove(file);
    }
}

}  // namespace
}  // namespace ondrel::engine
