#pragma once

// Where `ondrel-tool export` builds a bundle before it takes the place of OUT/NAME: a private
// folder ".NAME.ondrel-tmp.PID.XXXXXX" beside it, holding a marker file that the process keeps
// locked while it lives. A later export of the same NAME removes such a folder only when its
// process is gone and the marker's lock can be taken; a folder without the marker is never
// removed, whatever its name says.

#include <filesystem>

namespace ondrel::tool {

// A kind of export: what its folder's name adds to the game's name, the player file that,
// beside game.adg, tells an earlier export of that kind, and what refusals call it.
struct ExportKind {
    const char* suffix;
    const char* player;
    const char* what;
};
inline constexpr ExportKind kLinuxBundle{"", "bin/engine", "a game bundle"};
inline constexpr ExportKind kWebPage{"-web", "player.wasm", "a web page export"};

// Whether `folder` holds an export of `kind` (its game.adg and its player).
bool IsGameBundle(const std::filesystem::path& folder, const ExportKind& kind);

// Refuses, with an IoError naming it, a `target` that exists and is not an export of `kind`:
// nothing else is ever replaced. Called before any work, and again before the replacement.
void RequireReplaceable(const std::filesystem::path& target, const ExportKind& kind);

class BundleStaging {
  public:
    // Makes and locks the folder beside `target`, first removing what killed exports of the same
    // target left. Throws IoError naming the target.
    BundleStaging(const std::filesystem::path& target, const ExportKind& kind);
    // Removes the folder and whatever is still in it.
    ~BundleStaging();
    BundleStaging(const BundleStaging&) = delete;
    BundleStaging& operator=(const BundleStaging&) = delete;

    // The new bundle's folder, to be filled before Commit.
    const std::filesystem::path& bundle() const { return bundle_; }

    // Puts the bundle in place of the target; an earlier bundle there is moved into the staging
    // folder and goes with it.
    void Commit();

  private:
    std::filesystem::path target_, folder_, bundle_;
    ExportKind kind_;
    int lock_ = -1;
};

}  // namespace ondrel::tool
