// The faces the player shows text in: the installed face a game names, else the bundle's face
// of its generic family, so that the text looks alike on every machine that lacks the named face.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ondrel/bundled_fonts.h"
#include "sdl/font_lookup.h"

namespace ondrel::engine {
namespace {

namespace fs = std::filesystem;

TEST(FontLookup, TheNamedFaceWhenInstalledElseTheBundlesFaceOfItsFamily) {
    const fs::path sans = fs::path(kSystemDejaVuFolder) / kBundledSansFont;
    if (!fs::exists(sans)) GTEST_SKIP() << sans << " is not installed";
    const fs::path bundled =
        fs::temp_directory_path() / ("ondrel-fonts-" + std::to_string(::getpid()));
    fs::create_directories(bundled);
    fs::copy_file(sans, bundled / kBundledSansFont);
    fs::copy_file(sans, bundled / kBundledMonoFont);  // any face serves to tell them apart

    struct Case {
        const char* family;
        fs::path expected;
    };
    const Case cases[] = {
        {"Tahoma Nowhere To Be Found", bundled / kBundledSansFont},
        {"Lucida console nowhere", bundled / kBundledMonoFont},
        {"DejaVu Sans", sans},  // installed here: the system's own
    };
    for (const Case& c : cases) EXPECT_EQ(FindFontFile(c.family, bundled), c.expected) << c.family;
    // Without a bundle, fontconfig's stand-in for the missing face.
    const std::string standin = FindFontFile("Tahoma Nowhere To Be Found", "");
    EXPECT_FALSE(standin.empty());
    EXPECT_NE(fs::path(standin).parent_path(), bundled);
    fs::remove_all(bundled);
    ReleaseFontLookup();
}

}  // namespace
}  // namespace ondrel::engine
