/*
 * Formats play positions and builds the paths of music files for the music window.
 */
#include "music/music_rules.h"

namespace ondrel::editor {

namespace {

std::string TwoDigits(int64_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::string MusicTime(int64_t milliseconds) {
    if (milliseconds < 0) milliseconds = 0;
    // Minutes never wrap into hours, and negative input reads "00:00"; 59999 ms reads "00:59".
    return TwoDigits(milliseconds / 60000) + ":" + TwoDigits(milliseconds % 60000 / 1000);
}

std::string MusicFilePath(const std::string& workfolder, const std::string& filename) {
    // workfolder is joined as it is, with no separator added.
    return workfolder + "music/" + filename;
}

}  // namespace ondrel::editor
