#pragma once

// Picture and wave sets as folders of PNG or WAV files with a small JSON list of names and
// settings, for unpack and pack. The files hold the stored bytes as they are.

#include <filesystem>

#include "ondrel/picture_set.h"
#include "ondrel/wave_set.h"

namespace ondrel::tool {

inline constexpr const char* kPictureList = "pictures.json";
inline constexpr const char* kWaveList = "waves.json";

// Writes the set into `folder`, which must not exist yet.
void WritePictureFolder(const PictureSet& set, const std::filesystem::path& folder);
void WriteWaveFolder(const WaveSet& set, const std::filesystem::path& folder);

// Reads a folder written above (perhaps edited). Throws FormatError naming the file, item and
// field of a value that does not fit, and for files of the folder the list does not name.
PictureSet ReadPictureFolder(const std::filesystem::path& folder);
WaveSet ReadWaveFolder(const std::filesystem::path& folder);

}  // namespace ondrel::tool
