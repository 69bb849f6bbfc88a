/*
 * Runs the lang command through RunCommand on a demo game made fresh in a per-process temporary
 * folder. The tests read the package's languages.txt entry directly to compare states before and
 * after. They check that update changes nothing on a second run, that export followed by import
 * restores the same bytes, and that a failed import writes nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "commands.h"
#include "ondrel/errors.h"
#include "ondrel/package.h"

namespace ondrel::tool {
namespace {

namespace fs = std::filesystem;

class LangCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps runs of this binary at the same time apart, and removing first
        // clears what a killed earlier run with that id left.
        dir_ = fs::temp_directory_path() / ("ondrel-lang-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        game_ = P("demo.adg");
        Run({"make-demo", game_});
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    std::string Run(std::vector<std::string> args) {
        std::ostringstream out;
        RunCommand(args, out);
        return out.str();
    }
    std::vector<uint8_t> Languages() { return Package(game_).ReadEntry("languages.txt"); }
    std::string ReadText(const std::string& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
    std::string game_;
};

TEST_F(LangCommandTest, UpdateIsStableAndPoRoundTripsByteForByte) {
    Run({"lang", "update", game_});
    const std::vector<uint8_t> updated = Languages();
    // The second update's report must begin with "0 new,", so find returns 0.
    EXPECT_EQ(Run({"lang", "update", game_}).find("0 new,"), 0u);
    EXPECT_EQ(Languages(), updated);

    Run({"lang", "export", game_, "1", P("de.po")});
    const std::string po = ReadText(P("de.po"));
    EXPECT_NE(po.find("msgstr \""), std::string::npos);
    Run({"lang", "import", game_, "1", P("de.po")});
    EXPECT_EQ(Languages(), updated);
}

TEST_F(LangCommandTest, ImportChangesNothingOnAnError) {
    Run({"lang", "export", game_, "1", P("de.po")});
    const std::vector<uint8_t> before = Languages();
    // Appends an entry whose msgid the game lacks and whose msgstr holds escaped quotes; the
    // FormatError must come before any write, so languages.txt stays byte-equal.
    std::ofstream(P("de.po"), std::ios::app) << "\nmsgid \"Not in the game\"\nmsgstr \"a \\\"b\\\"\"\n";
    EXPECT_THROW(Run({"lang", "import", game_, "1", P("de.po")}), FormatError);
    EXPECT_EQ(Languages(), before);
    EXPECT_THROW(Run({"lang", "import", game_, "7", P("de.po")}), UsageError);
    EXPECT_THROW(Run({"lang", "export", game_, "0", P("x.po")}), UsageError);
}

TEST_F(LangCommandTest, ImportNamesTextsTheGameNoLongerHas) {
    std::ofstream(P("de.po")) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                 "msgid \"Not in the game\"\nmsgstr \"Nicht im Spiel\"\n";
    // Run must not throw here: an unknown msgid with a plain translation is only reported in the
    // output.
    std::string out = Run({"lang", "import", game_, "1", P("de.po")});
    EXPECT_NE(out.find("not in the game: \"Not in the game\""), std::string::npos) << out;
}

}  // namespace
}  // namespace ondrel::tool
