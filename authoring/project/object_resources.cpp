/*
 * Helpers for the object editor's resources and preview. They list an object's package entries and
 * its waves as resources, choose a free sprite name and check renames, and place a picture inside
 * the fixed preview area. PlacePreview gives a scale and offsets; HotspotMarker and BorderLine map
 * picture coordinates through that placement, and OverMarker hit-tests a preview point against the
 * resulting markers. SizeOfPicture takes a picture's size from its pattern size or, failing that,
 * its PNG.
 */
#include "project/object_resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ondrel/png_image.h"
#include "project/items.h"

namespace ondrel::editor {

std::string ObjectFolder(const std::string& name) {
    // Backslash separators as in package entry names; the trailing one makes starts_with in
    // ResourceList reject "objects\doorway\x" for the folder of "door".
    return "objects\\" + name + "\\";
}

std::vector<Resource> ResourceList(const std::vector<std::string>& entries,
                                   const std::string& folder, const WaveSet& waves) {
    std::vector<Resource> list;
    for (const auto& entry : entries) {
        if (!entry.starts_with(folder)) continue;
        std::string rest = entry.substr(folder.size());
        // Only direct files of the folder count: "objects\door\a.dxg" gives "a.dxg", deeper
        // entries and "waves.dxw" are skipped, and the waves themselves are appended afterwards,
        // marked as waves.
        if (rest.empty() || rest.find('\\') != std::string::npos || rest == "waves.dxw") continue;
        list.push_back({rest, false});
    }
    for (const auto& wave : waves.items) list.push_back({wave.name, true});
    return list;
}

std::vector<std::string> SpriteNames(const std::vector<Resource>& resources) {
    std::vector<std::string> names;
    for (const auto& r : resources)
        if (!r.wave && r.name.ends_with(".dxg")) names.push_back(r.name);
    return names;
}

std::string NewSpriteName(const std::vector<Resource>& resources) {
    // Lowest free number from 0, checked against every resource, waves included.
    for (int number = 0;; ++number) {
        std::string name = "sprite" + std::to_string(number) + ".dxg";
        if (std::none_of(resources.begin(), resources.end(),
                         [&](const Resource& r) { return r.name == name; }))
            return name;
    }
}

std::optional<std::string> ResourceRenameProblem(const std::vector<Resource>& resources,
                                                 const std::string& oldname,
                                                 const std::string& newname) {
    if (newname.empty()) return "The new name is empty";
    // The length is counted in bytes.
    if (newname.size() > 30) return "The new name is longer than 30 characters";
    if (newname.find('\\') != std::string::npos || newname.find('/') != std::string::npos)
        return "The new name may not contain a folder separator";
    // Keeping the old name is allowed; any other name clashes with any resource, file or wave.
    if (newname != oldname && std::any_of(resources.begin(), resources.end(),
                                          [&](const Resource& r) { return r.name == newname; }))
        return "There is already a resource named " + newname;
    return std::nullopt;
}

std::optional<std::string> ObjectNameProblem(const Project& project, int slot,
                                             const std::string& newname) {
    return RenameProblem(project, Table::Objects, slot, newname);
}

bool IsWaveFile(const std::vector<uint8_t>& b) {
    // Bytes 0-3 must be "RIFF" and 8-11 "WAVE"; the size field in bytes 4-7 is not checked, and
    // only four characters of each literal are compared.
    return b.size() >= 12 && std::equal(b.begin(), b.begin() + 4, "RIFF") &&
           std::equal(b.begin() + 8, b.begin() + 12, "WAVE");
}

PreviewPlacement PlacePreview(int width, int height) {
    PreviewPlacement place;
    // Only oversize pictures are scaled; the side used is the longer one, width when height <
    // width and height otherwise.
    if (width > kPreviewWidth || height > kPreviewHeight)
        place.scale =
            height < width ? double(kPreviewWidth) / width : double(kPreviewHeight) / height;
    // The difference to the nearest integer (halves to even), then halved dropping the fraction.
    place.left = static_cast<int>(std::nearbyint(kPreviewWidth - width * place.scale)) / 2;
    place.top = static_cast<int>(std::nearbyint(kPreviewHeight - height * place.scale)) / 2;
    return place;
}

PictureSize SizeOfPicture(const PictureItem& item) {
    PictureSize size;
    PngSize png;
    // The PNG is read only when a pattern size is missing; each side then independently takes its
    // positive pattern value or the PNG's.
    if (item.patternwidth <= 0 || item.patternheight <= 0) {
        try {
            png = ReadPngSize(item.png, item.name);
        } catch (const std::exception&) {
            // An unreadable picture has no size of its own.
        }
    }
    size.width = item.patternwidth > 0 ? item.patternwidth : png.width;
    size.height = item.patternheight > 0 ? item.patternheight : png.height;
    return size;
}

MarkerPoint HotspotMarker(const PreviewPlacement& place, int hotspotx, int hotspoty) {
    // The hotspot is scaled, rounded to the nearest integer, then offset by the picture's
    // placement.
    return {place.left + static_cast<int>(std::nearbyint(hotspotx * place.scale)),
            place.top + static_cast<int>(std::nearbyint(hotspoty * place.scale))};
}

int BorderLine(const PreviewPlacement& place, int border) {
    return place.top + static_cast<int>(std::nearbyint(border * place.scale));
}

bool OverMarker(int x, int y, MarkerPoint hotspot, std::optional<int> borderline) {
    // The hotspot zone is a 21 by 21 square around it and is tested first; the border marker
    // counts only when a border line is given, for x from 0 to 20 within 10 of that line.
    if (std::abs(x - hotspot.x) <= 10 && std::abs(y - hotspot.y) <= 10) return true;
    return borderline && x >= 0 && x <= 20 && std::abs(y - *borderline) <= 10;
}

}  // namespace ondrel::editor
