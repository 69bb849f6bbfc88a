#pragma once

// The object editor's rules about an object's files and sounds, its name and its preview, none
// of which needs a widget.

#include <optional>
#include <string>
#include <vector>

#include "ondrel/picture_set.h"
#include "ondrel/wave_set.h"
#include "project/project.h"
#include "project/sprite_folder.h"

namespace ondrel::editor {

// The object's folder in the package: "objects\" + name + "\".
std::string ObjectFolder(const std::string& name);

// One line of the Resources page: a package entry of the object's folder, or a sound of its
// wave set.
struct Resource {
    std::string name;
    bool wave = false;
    bool operator==(const Resource&) const = default;
};

// The entries that lie directly in `folder` (not in a folder below it, not "waves.dxw") in
// stored order, then the sounds of `waves`.
std::vector<Resource> ResourceList(const std::vector<std::string>& entries,
                                   const std::string& folder, const WaveSet& waves);

// The resources that are picture sets (".dxg"), in order: what every sprite chooser offers.
std::vector<std::string> SpriteNames(const std::vector<Resource>& resources);

// "sprite" + the smallest number from 0 that no resource uses + ".dxg".
std::string NewSpriteName(const std::vector<Resource>& resources);

// Why a resource may not take `newname`, or nothing when it may: an empty name, a name longer
// than a sprite field holds, a folder separator, or a name another resource has.
std::optional<std::string> ResourceRenameProblem(const std::vector<Resource>& resources,
                                                 const std::string& oldname,
                                                 const std::string& newname);

// Why the object in `slot` may not be named `newname`, or nothing when it may.
std::optional<std::string> ObjectNameProblem(const Project& project, int slot,
                                             const std::string& newname);

// Whether the bytes are a RIFF WAVE file.
bool IsWaveFile(const std::vector<uint8_t>& bytes);

// The preview of the object editor: a 161 x 153 area with the picture scaled down to fit.
inline constexpr int kPreviewWidth = 161;
inline constexpr int kPreviewHeight = 153;

struct PreviewPlacement {
    double scale = 1;
    int left = 0, top = 0;
};
PreviewPlacement PlacePreview(int width, int height);

// A picture's size: its pattern size where that is above 0, else the size of its image.
struct PictureSize {
    int width = 0, height = 0;
};
PictureSize SizeOfPicture(const PictureItem& item);

// Where the markers are drawn and where the pointer grabs them.
struct MarkerPoint {
    int x = 0, y = 0;
};
// The hotspot marker's centre; its picture's top-left corner lies 10 pixels up and left of it.
MarkerPoint HotspotMarker(const PreviewPlacement& place, int hotspotx, int hotspoty);
// The y of the border line.
int BorderLine(const PreviewPlacement& place, int border);
// Whether the pointer at (x, y) grabs a marker: within 10 pixels of the hotspot marker's centre,
// or, when the border shows, over the border marker (x 0..20, within 10 pixels of the line).
bool OverMarker(int x, int y, MarkerPoint hotspot, std::optional<int> borderline);

}  // namespace ondrel::editor
