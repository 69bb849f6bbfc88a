// Writes small valid inputs for every fuzz target into FOLDER/TARGET/, so that each fuzzer starts
// past its format's first checks: a package with stored, deflated and Latin-1-named entries, a
// slot with instances, picture and wave sets, PNGs, record files of every kind and key-value text.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/saves/slot_archive.h"
#include "ondrel/atomic_file.h"
#include "ondrel/package.h"
#include "ondrel/png_image.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Takes a by value and returns it with b appended, so joins chain on temporaries.
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A pseudo-random image from one linear congruential step per pixel: the step's low bit picks
// alpha 0xFF or 0x80, and its upper 24 bits fill the colour, so a seed always gives the same
// image.
ondrel::Image Picture(int width, int height, uint32_t seed) {
    ondrel::Image image{width, height, std::vector<uint32_t>(width * height)};
    for (uint32_t& pixel : image.pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = (seed & 1 ? 0xFF000000u : 0x80000000u) | (seed >> 8);
    }
    return image;
}

// Two items with differing field values, each holding its picture as PNG bytes.
ondrel::PictureSet Pictures() {
    ondrel::PictureSet set;
    set.items.push_back({"frame0", true, 0, 0, 0, 0, 0, ondrel::EncodePng(Picture(4, 3, 1))});
    set.items.push_back(
        {"walk_left", false, 255, 0, 170, 2, 1, ondrel::EncodePng(Picture(2, 2, 2))});
    return set;
}

// A mono 16-bit PCM WAV at 22050 Hz with `samples` samples of filler bytes; the RIFF size counts
// the 36 header bytes after it plus the data, so Wave(8) has 16 data bytes and size 52.
Bytes Wave(uint32_t samples) {
    Bytes data(samples * 2);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37);
    auto le = [](Bytes& b, uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    Bytes wav = Of("RIFF");
    le(wav, 36 + static_cast<uint32_t>(data.size()), 4);
    wav = Join(wav, Of("WAVEfmt "));
    le(wav, 16, 4), le(wav, 1, 2), le(wav, 1, 2), le(wav, 22050, 4), le(wav, 44100, 4);
    le(wav, 2, 2), le(wav, 16, 2);
    wav = Join(wav, Of("data"));
    le(wav, static_cast<uint32_t>(data.size()), 4);
    return Join(wav, data);
}

ondrel::WaveSet Waves() {
    return {{{"click", Wave(8)}, {"drop", Wave(3)}}};
}

// One onclick event whose first action is a showhint command, so the record codec has nested
// events and actions to walk.
ondrel::tobjrec Object(const std::string& name) {
    ondrel::tobjrec o;
    o.name = name;
    o.kind = "subject";
    o.hint = "A " + name;
    o.sprite = "sprite.dxg";
    o.events.Edit(0).event = "onclick";
    o.events.Edit(0).actions.Edit(0).command = "showhint";
    o.events.Edit(0).actions.Edit(0).text = "Hello";
    o.events.Edit(0).actions.Edit(0).num1 = -1;
    return o;
}

// A room with one placed object, one used zone whose destination is the room itself, and one named
// path.
ondrel::troomrec Room(const std::string& name) {
    ondrel::troomrec r;
    r.name = name;
    r.caption = "The " + name;
    r.objects[0].objname = "key";
    r.objects[0].size = 100;
    r.zones[0].used = true;
    r.zones[0].destroom = name;
    r.paths[0].name = "path1";
    return r;
}

// Put writes bytes atomically under root/target/; Path only creates the folder and returns the
// path, for writers that make the file themselves.
class Seeds {
  public:
    explicit Seeds(fs::path root) : root_(std::move(root)) {}

    void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
        fs::create_directories(root_ / target);
        ondrel::WriteFileAtomically(root_ / target / name, bytes);
    }
    fs::path Path(const std::string& target, const std::string& name) {
        fs::create_directories(root_ / target);
        return root_ / target / name;
    }

  private:
    fs::path root_;
};

// Built from an empty start and written by Commit: a record, an object table, a picture set in an
// object folder, a wave set, a language file and a music entry, the last two with a non-ASCII
// byte.
void PackageSeeds(Seeds& seeds) {
    ondrel::Package package(seeds.Path("fuzz_package", "small.adg"));
    ondrel::PackageEdit edit(package, ondrel::PackageEdit::Start::kEmpty);
    edit.SaveBytes(ondrel::EncodeRecord(ondrel::tprefsrec{}), "prefs.dat");
    edit.SaveBytes(ondrel::WriteTable(std::vector{Object("key")}), "objects.dat");
    edit.SavePictures(Pictures(), "objects\\key\\sprite.dxg");
    edit.SaveWaves(Waves(), "sounds.dxw");
    edit.SaveStrings({"Game language file",
                      "text=\"Key\" lang1=\"Schl\xfc"
                      "ssel\" "},
                     "languages.txt");
    edit.SaveBytes(Of("MThd"), "music\\caf\xe9.mid");
    edit.Commit();
    ondrel::Package::CreateEmpty(seeds.Path("fuzz_package", "empty.adg"));
}

// One room "hall" with two object instances, a filled inventory shell and a thumbnail, and
// additional data naming hall, matching the one-room game the saved-game fuzzer loads.
void SlotSeeds(Seeds& seeds) {
    ondrel::engine::EngineState s;
    ondrel::engine::troom& hall = s.rooms.emplace_back();
    hall.name = "hall";
    hall.objects.push_back(Object("key"));
    hall.objects.push_back(Object("lamp"));
    s.inv.shells[0] = {0, 400, 40, 440, true, "key"};
    s.thumbnail = Picture(4, 3, 3);
    ondrel::engine::tadditionalrec additional;
    additional.roomname = "hall";
    additional.savedsubj = "lamp";
    additional.hp = 100;
    ondrel::engine::WriteSlotArchive(seeds.Path("fuzz_saved_game", "two_instances.sav"), s,
                                     additional);
}

// Each seed begins with the selector byte the record fuzzer takes modulo 6: 0 to 3 pick the
// tables, 4 and 5 the single records.
void RecordSeeds(Seeds& seeds) {
    const std::string target = "fuzz_record_table";
    ondrel::tcursorrec cursor;
    cursor.name = "arrow";
    ondrel::tmusicrec music;
    music.name = "theme";
    music.filename = "theme.mid";
    ondrel::tinvrec inv;
    inv.shells[2] = {10, 20, 30, 40, true, "key"};
    inv.objects[0].objname = "button";
    ondrel::tprefsrec prefs;
    prefs.caption = "Quest";
    prefs.mainchar = "hero";
    seeds.Put(target, "objects",
              Join({0}, ondrel::WriteTable(std::vector{Object("a"), Object("b")})));
    seeds.Put(target, "rooms", Join({1}, ondrel::WriteTable(std::vector{Room("hall")})));
    seeds.Put(target, "cursors", Join({2}, ondrel::WriteTable(std::vector{cursor})));
    seeds.Put(target, "musics", Join({3}, ondrel::WriteTable(std::vector{music})));
    seeds.Put(target, "inv", Join({4}, ondrel::EncodeRecord(inv)));
    seeds.Put(target, "prefs", Join({5}, ondrel::EncodeRecord(prefs)));
}

}  // namespace

// Exit code 2 for wrong usage, 1 when any seed fails, with the error on stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        Seeds seeds(argv[1]);
        PackageSeeds(seeds);
        SlotSeeds(seeds);
        RecordSeeds(seeds);
        seeds.Put("fuzz_picture_set", "two.dxg", ondrel::EncodePictureSet(Pictures()));
        seeds.Put("fuzz_wave_set", "two.dxw", ondrel::EncodeWaveSet(Waves()));
        seeds.Put("fuzz_png", "opaque.png", ondrel::EncodePng(Picture(3, 2, 4)));
        seeds.Put("fuzz_png", "wide.png", ondrel::EncodePng(Picture(40, 1, 5)));
        // The key "text", a NUL, then a language file with CRLF lines; the explicit length 5 keeps
        // the NUL, where a plain literal would end.
        seeds.Put("fuzz_keyvalue", "lines",
                  Of(std::string("text\0", 5) + "Game language file\r\ntext=\"a\" lang1=\"b\" \r\n"
                                                "text=\"a\"\r\n"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
