/*
 * Renders the package's MIDI music before copying the package file (its links resolved) to `to`,
 * then adds every rendered wave to the copy in one SaveEntries call and returns their count; with
 * nothing rendered, the plain copy stays and 0 is returned.
 */
#include "bundle_game.h"

#include "mixer_files.h"
#include "music_render.h"

namespace ondrel::tool {

int WriteBundleGame(const Package& package, const std::filesystem::path& to) {
    std::vector<RenderedMusic> rendered = RenderPackageMidiMusic(package, audio::kDefaultSoundFont);
    std::filesystem::copy_file(std::filesystem::canonical(package.path()), to);
    if (rendered.empty()) return 0;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    for (RenderedMusic& r : rendered) entries.emplace_back(r.entry, std::move(r.audio));
    Package(to).SaveEntries(entries);
    return static_cast<int>(entries.size());
}

}  // namespace ondrel::tool
