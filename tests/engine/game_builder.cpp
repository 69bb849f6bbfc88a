/*
 * Builds small game packages in memory and writes them out the way the common library stores a
 * game, along with tiny media files for the tests. A GameBuilder is filled field by field: the
 * constructor, AddObject and AddRoom set the editor's starting values, Place fills room slots, and
 * the Add methods queue pictures, waves and raw files under entry names. Write then creates an
 * empty package and saves the records, the tables, the language lines and each queued entry into
 * it. The free functions make a silent WAVE, a one-note MIDI file, solid pictures and walk masks
 * drawn as text.
 */
#include "game_builder.h"

#include "ondrel/package.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"

namespace ondrel::engine::test {

GameBuilder::GameBuilder() {
    prefs.caption = "New game";
    prefs.menuroom = "<none>";
    prefs.dlgimage = "false";
    prefs.wrongmsgs[0] = "I can not use this";
    prefs.width = 640;
    prefs.height = 480;
    prefs.langcount = 1;
    prefs.musicvolume = 750;
    prefs.extravolume = 1000;
    prefs.music = prefs.showhints = prefs.showzonecaptions = prefs.cometopickup = true;
}

// The reference points into `objects`, and a later AddObject may reallocate the vector, so use it
// before adding another object.
tobjrec& GameBuilder::AddObject(const std::string& name, const std::string& kind) {
    tobjrec& obj = objects.emplace_back();
    obj.name = name;
    obj.kind = kind;
    obj.resobject = "<self>";
    obj.active = true;
    obj.constdepth = true;
    obj.depth = 1;
    obj.alpha = 255;
    return obj;
}

troomrec& GameBuilder::AddRoom(const std::string& name, bool gameroom) {
    troomrec& room = rooms.emplace_back();
    room.name = name;
    room.weather = "Normal";
    room.maxy = 320;
    room.minsize = 75;
    room.maxsize = 100;
    room.gameroom = gameroom;
    room.showcursor = true;
    return room;
}

void GameBuilder::Place(troomrec& room, const std::string& objname, int32_t x, int32_t y,
                        int32_t size) {
    // A slot with an empty objname is free, and the first one found is filled. When every slot is
    // taken, nothing is placed and no error is raised.
    for (troomobjrec& slot : room.objects) {
        if (!slot.objname.empty()) continue;
        slot = troomobjrec{objname, x, y, 0, size};
        return;
    }
}

void GameBuilder::AddPictures(const std::string& entry, PictureSet set) {
    pictures.emplace_back(entry, std::move(set));
}

void GameBuilder::AddSprite(const std::string& object, const std::string& file, int w, int h,
                            uint32_t argb) {
    // Entry names join folder parts with backslashes: object "owl" with file "face.dxg" gives
    // objects\owl\face.dxg.
    AddPictures("objects\\" + object + "\\" + file, OnePicture(w, h, argb));
}

void GameBuilder::AddWaves(const std::string& entry, WaveSet set) {
    waves.emplace_back(entry, std::move(set));
}

void GameBuilder::AddFile(const std::string& entry, std::vector<uint8_t> bytes) {
    files.emplace_back(entry, std::move(bytes));
}

void GameBuilder::Write(const std::filesystem::path& path) const {
    Package::CreateEmpty(path);
    Package package(path);
    package.SaveBytes(EncodeRecord(prefs), "prefs.dat");
    package.SaveBytes(EncodeRecord(inv), "inv.dat");
    package.SaveBytes(WriteTable(objects), "objects.dat");
    package.SaveBytes(WriteTable(rooms), "rooms.dat");
    package.SaveBytes(WriteTable(cursors), "cursors.dat");
    package.SaveBytes(WriteTable(musics), "music.dat");
    package.SaveStrings(languages, "languages.txt");
    // Queued entries are saved after the fixed records, each list in the order it was added.
    for (const auto& [entry, set] : pictures) package.SavePictures(set, entry);
    for (const auto& [entry, set] : waves) package.SaveWaves(set, entry);
    for (const auto& [entry, bytes] : files) package.SaveBytes(bytes, entry);
}

namespace {

// Writes the low `bytes` bytes of v, least significant first: v = 0x12345678 with 2 bytes gives 78
// 56.
void PutLittle(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copies the characters without the terminating zero, so a four-letter tag takes exactly 4 bytes.
void PutText(std::vector<uint8_t>& out, const char* text) {
    for (; *text; ++text) out.push_back(static_cast<uint8_t>(*text));
}

}  // namespace

std::vector<uint8_t> SilentWave() {
    constexpr uint32_t kRate = 8000, kSamples = 80;  // 8-bit mono, 10 ms
    std::vector<uint8_t> wav;
    PutText(wav, "RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk header and body
    // (8 + 16), and the data chunk header (8), which is 36, plus 80 sample bytes, giving 116.
    PutLittle(wav, 36 + kSamples, 4);
    PutText(wav, "WAVEfmt ");
    PutLittle(wav, 16, 4);
    PutLittle(wav, 1, 2);  // PCM
    PutLittle(wav, 1, 2);  // mono
    PutLittle(wav, kRate, 4);
    // The byte rate equals the sample rate because each sample is one byte on one channel; the
    // next two fields are a block align of 1 and 8 bits per sample.
    PutLittle(wav, kRate, 4);
    PutLittle(wav, 1, 2);
    PutLittle(wav, 8, 2);
    PutText(wav, "data");
    PutLittle(wav, kSamples, 4);
    // In 8-bit PCM, 128 is the midpoint, so these 80 samples are silence.
    wav.insert(wav.end(), kSamples, 128);
    return wav;
}

std::vector<uint8_t> OneNoteMidi() {
    // Note 60 turns on at velocity 100, then turns off after the variable-length delta 0x83 0x60
    // (3 * 128 + 96 = 480 ticks, five quarter notes at 96 ticks each), and the track ends.
    const std::vector<uint8_t> track = {0x00, 0x90, 60,   100,  0x83, 0x60, 0x80,
                                        60,   0,    0x00, 0xFF, 0x2F, 0x00};
    // The header gives format 0, one track and 96 ticks per quarter note; the 13-byte track length
    // fits in the last size byte.
    std::vector<uint8_t> midi = {
        'M', 'T', 'h', 'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0,   96,  'M', 'T', 'r', 'k', 0, 0, 0, static_cast<uint8_t>(track.size())};
    midi.reserve(midi.size() + track.size());  // spares gcc 12 a false bounds warning
    midi.insert(midi.end(), track.begin(), track.end());
    return midi;
}

Image SolidImage(int w, int h, uint32_t argb) {
    return Image{w, h, std::vector<uint32_t>(static_cast<std::size_t>(w) * h, argb)};
}

PictureItem SolidPicture(int w, int h, uint32_t argb) {
    PictureItem item;
    item.name = "picture";
    item.png = EncodePng(SolidImage(w, h, argb));
    return item;
}

PictureSet OnePicture(int w, int h, uint32_t argb) {
    return PictureSet{{SolidPicture(w, h, argb)}};
}

Image MaskImage(const std::vector<std::string>& rows) {
    // The column count comes from the first row, and every row is read as that long; no rows give
    // a 0 x 0 image.
    const int cols = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    // Each text cell becomes a 2 x 2 block of pixels, so two rows of two characters make a 4 x 4
    // image.
    Image mask = SolidImage(2 * cols, 2 * static_cast<int>(rows.size()), 0);
    for (int cy = 0; cy < static_cast<int>(rows.size()); ++cy)
        for (int cx = 0; cx < cols; ++cx)
            if (rows[cy][cx] == '.')
                for (int d = 0; d < 4; ++d)
                    mask.pixels[static_cast<std::size_t>(2 * cy + d / 2) * mask.width + 2 * cx +
                                d % 2] = 1;
    return mask;
}

PictureSet MaskPictures(const std::vector<std::string>& rows) {
    PictureItem item;
    item.name = "mask";
    item.transparent = false;
    Image mask = MaskImage(rows);
    // Adds full alpha so the stored picture is opaque: walkable pixels become 0xFF000001 and
    // blocked ones 0xFF000000.
    for (uint32_t& px : mask.pixels) px |= 0xFF000000u;
    item.png = EncodePng(mask);
    return PictureSet{{item}};
}

}  // namespace ondrel::engine::test
