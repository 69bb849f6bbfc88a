/*
 * Reads the settings file once into key-value lines and works out start-up paths from it, each
 * setting giving way to a default when its key is empty. The other functions only look at the
 * Settings that ReadSettings returns and the folder they are given.
 */
#include "project/settings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace ondrel::editor {

Settings ReadSettings(const std::string& inipath) {
    Settings settings;
    std::ifstream in(inipath, std::ios::binary);
    // A missing or unreadable file leaves both keys empty, so every fallback below applies.
    if (!in) return settings;
    std::ostringstream text;
    text << in.rdbuf();
    settings.lines = SplitLines(text.str());
    settings.testpath = GetKey(settings.lines, "testpath");
    settings.enginepath = GetKey(settings.lines, "enginepath");
    return settings;
}

std::string StartupPackage(const Settings& settings, const std::string& firstargument) {
    return settings.testpath.empty() ? firstargument : settings.testpath;
}

std::string EnginePath(const Settings& settings, const std::string& programfolder) {
    if (!settings.enginepath.empty()) return settings.enginepath;
    return (std::filesystem::path(programfolder) / "engine").string();
}

std::string ProgramFilesFolder(const std::string& programfolder) {
    const std::filesystem::path installed =
        std::filesystem::path(programfolder).parent_path() / "share" / "ondrel";
    std::error_code ec;
    // An error from is_directory counts as no installed folder, so the program folder itself is
    // used.
    return std::filesystem::is_directory(installed, ec) ? installed.string() : programfolder;
}

}  // namespace ondrel::editor
