/*
 * Writes picture and wave sets as one file per item plus a JSON list, and reads such a folder
 * back. When writing, each file is named from its index and shown name, and that name goes into
 * the list's "file" field. When reading, only the list counts: each named file's bytes are loaded
 * into the item through a pointer to its bytes member, and the settings of each type are read by a
 * fields callback. Unnamed, duplicate or path-like file names are refused, so a folder read back
 * holds exactly what its list describes, in list order.
 */
#include "set_text.h"

#include <cstdio>
#include <fstream>
#include <set>

#include "json_text.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"
#include "ondrel/utf8.h"
#include "record_json.h"
#include "text_files.h"

namespace ondrel::tool {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr std::size_t kMaxItemName = 0xFFFF;  // stored with a 16-bit length
constexpr std::size_t kFileNameBytes = 80;

// "007-name.png": the index keeps names unique, the name stays readable; characters a file name
// cannot hold become '_'.
std::string ItemFileName(std::size_t index, const std::string& name, const char* extension) {
    std::string safe;
    const std::string shown = ShownText(name);
    for (char c : CutText(shown, kFileNameBytes)) {
        const auto u = static_cast<unsigned char>(c);
        safe += (u < 0x20 || c == '/' || c == '\\' || c == ':' || u == 0x7F) ? '_' : c;
    }
    char number[16];
    std::snprintf(number, sizeof number, "%03zu", index);
    // For example, index 7 and name "a/b:c" give "007-a_b_c.png"; an empty shown name gives
    // "007.png", and index 1234 gives "1234-..." because %03zu only pads to three digits.
    return std::string(number) + (safe.empty() ? "" : "-" + safe) + extension;
}

// The items' JSON from `list`, each with its "file"; every file of the folder must be named.
template <class Item, class Fields>
std::vector<Item> ReadItems(const fs::path& folder, const char* list, Fields fields,
                            std::vector<uint8_t> Item::*bytes) {
    const fs::path listpath = folder / list;
    const json items = ReadJsonFile(listpath);
    if (!items.is_array()) throw FormatError(listpath.string() + ": expected a list of items");
    // The list itself counts as named, so the folder scan does not refuse it, and an item naming
    // it is refused as named twice.
    std::set<std::string> named = {list};
    std::vector<Item> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Every error of an item, the reader's included, gets the list path and item index in
        // front.
        const std::string where = listpath.string() + " item " + std::to_string(i) + ": ";
        Item item;
        std::string file;
        try {
            if (!items[i].is_object()) throw FormatError("expected an object");
            detail::JsonReader reader(items[i]);
            // The limit leaves 16 bytes beyond kFileNameBytes for the index, dash and extension
            // that ItemFileName adds.
            reader.str(0, "file", file, kFileNameBytes + 16);
            reader.str(0, "name", item.name, kMaxItemName);
            fields(reader, item);
            reader.Finish({});
            // A bare name keeps folder / file inside the folder.
            if (!IsBareFileName(file))
                throw FormatError("field \"file\": not a file name: " + file);
        } catch (const FormatError& e) {
            throw FormatError(where + e.what());
        }
        if (!named.insert(file).second) throw FormatError(where + file + " is named twice");
        // bytes selects png or wav, so one reader serves both item types; the file's bytes are
        // kept as they are.
        item.*bytes = ReadFileBytes((folder / file).string());
        out.push_back(std::move(item));
    }
    // Any other entry of the folder, a subfolder included, is refused rather than left out
    // quietly.
    for (const auto& f : fs::directory_iterator(folder))
        if (!named.contains(f.path().filename().string()))
            throw FormatError(f.path().string() + ": not named in " + list);
    return out;
}

void PictureFields(detail::JsonReader& r, PictureItem& p) {
    r.flag(0, "transparent", p.transparent);
    r.byte(0, "red", p.red);
    r.byte(0, "green", p.green);
    r.byte(0, "blue", p.blue);
    r.i32(0, "patternwidth", p.patternwidth);
    r.i32(0, "patternheight", p.patternheight);
}

}  // namespace

void WritePictureFolder(const PictureSet& set, const fs::path& folder) {
    // Files are written in set order and the list keeps that order, so reading the folder back
    // restores it; the list is written last.
    fs::create_directory(folder);
    json list = json::array();
    for (std::size_t i = 0; i < set.items.size(); ++i) {
        const PictureItem& p = set.items[i];
        const std::string file = ItemFileName(i, p.name, ".png");
        WriteFileBytes((folder / file).string(), p.png);
        list.push_back({{"file", file},
                        {"name", TextToJson(p.name)},
                        {"transparent", p.transparent},
                        {"red", p.red},
                        {"green", p.green},
                        {"blue", p.blue},
                        {"patternwidth", p.patternwidth},
                        {"patternheight", p.patternheight}});
    }
    WriteJsonFile(folder / kPictureList, list);
}

void WriteWaveFolder(const WaveSet& set, const fs::path& folder) {
    fs::create_directory(folder);
    json list = json::array();
    for (std::size_t i = 0; i < set.items.size(); ++i) {
        const std::string file = ItemFileName(i, set.items[i].name, ".wav");
        WriteFileBytes((folder / file).string(), set.items[i].wav);
        list.push_back({{"file", file}, {"name", TextToJson(set.items[i].name)}});
    }
    WriteJsonFile(folder / kWaveList, list);
}

PictureSet ReadPictureFolder(const fs::path& folder) {
    return {ReadItems<PictureItem>(folder, kPictureList, PictureFields, &PictureItem::png)};
}

WaveSet ReadWaveFolder(const fs::path& folder) {
    return {ReadItems<WaveItem>(
        folder, kWaveList, [](detail::JsonReader&, WaveItem&) {}, &WaveItem::wav)};
}

}  // namespace ondrel::tool
