#pragma once

// The font files a game bundle carries in share/fonts/ (DejaVu, from Debian's fonts-dejavu-core),
// so that its text looks the same on every machine that lacks the faces the game names, and a
// machine without fonts still plays it.

namespace ondrel {

inline constexpr const char* kBundledFontFolder = "share/fonts";  // inside the bundle
inline constexpr const char* kBundledSansFont = "DejaVuSans.ttf";
inline constexpr const char* kBundledMonoFont = "DejaVuSansMono.ttf";
// Where the author's system keeps them, and their copyright.
inline constexpr const char* kSystemDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
inline constexpr const char* kDejaVuPackage = "fonts-dejavu-core";

}  // namespace ondrel
