/*
 * Refuses record and picture values that pack could store but the player could not use.
 * CheckRecordValues picks the record type from the entry name and passes the bytes to CheckTable,
 * which decodes one record at a time, skips empty slots and hands each record to a check that runs
 * CheckText on its texts; prefs.dat is instead given whole to FindStartProblem. CheckPictureValues
 * keeps a running pixel total over a set's pictures from their PNG sizes and then decodes each
 * picture. Every refusal is a FormatError whose message starts with the file and the slot or item,
 * and names the field.
 */
#include "pack_checks.h"

#include <string>

#include "ondrel/errors.h"
#include "ondrel/png_image.h"
#include "ondrel/record_codec.h"
#include "ondrel/record_file.h"
#include "ondrel/records.h"
#include "ondrel/start_values.h"

namespace ondrel::tool {

namespace {

// Names are written in double quotes and looked up line by line; texts shown to the player are
// keys of the language file, whose values end at a double quote.
void CheckText(const std::string& where, const char* field, const std::string& text) {
    // `what` stays null when the text passes; the first test that matches gives the reason, so a
    // text holding both a quote and a line end reports only the quote.
    const char* what = nullptr;
    if (text.find('"') != std::string::npos)
        what = "a double quote";
    else if (text.find_first_of("\r\n") != std::string::npos)
        what = "a line end";
    else if (text.find('\0') != std::string::npos)
        what = "a NUL byte";
    if (what)
        throw FormatError(where + "field \"" + field + "\": holds " + what +
                          ", which the player cannot read back");
}

// The records one at a time: a table of a thousand objects is big to hold.
template <class R, class F>
void CheckTable(std::span<const uint8_t> bytes, std::size_t first, const std::string& file,
                F check) {
    // One record is reused for every slot and decoded over in place, so only one is held at a
    // time.
    R r;
    // Only whole records are decoded: with records of 100 bytes, 250 bytes give slots 0 and 1.
    for (std::size_t i = 0; i < bytes.size() / kRecordSize<R>; ++i) {
        DecodeRecordInto(bytes.subspan(i * kRecordSize<R>, kRecordSize<R>), r);
        // Slot numbers count from `first`, so when RecordEntry checks the single record of slot 7
        // on its own, the message reads "slot 7", not "slot 0".
        if (!SlotIsEmpty(r)) check(file + ": slot " + std::to_string(first + i) + ": ", r);
    }
}

}  // namespace

void CheckRecordValues(const RecordFile& record, std::span<const uint8_t> bytes,
                       const std::filesystem::path& file, std::size_t first) {
    // The entry name alone decides how the bytes are decoded; an entry not named below passes with
    // no check.
    const std::string entry = record.entry, path = file.string();
    if (entry == "objects.dat")
        CheckTable<tobjrec>(bytes, first, path, [](const std::string& at, const tobjrec& o) {
            CheckText(at, "name", o.name);
            CheckText(at, "hint", o.hint);
            CheckText(at, "curhint", o.curhint);
        });
    if (entry == "rooms.dat")
        CheckTable<troomrec>(bytes, first, path, [](const std::string& at, const troomrec& r) {
            CheckText(at, "name", r.name);
            CheckText(at, "caption", r.caption);
            for (std::size_t z = 0; z < r.zones.size(); ++z) {
                const std::string zone = at + "zones slot " + std::to_string(z) + ": ";
                CheckText(zone, "caption", r.zones[z].caption);
                CheckText(zone, "showncaption", r.zones[z].showncaption);
            }
            for (std::size_t p = 0; p < r.paths.size(); ++p)
                CheckText(at + "paths slot " + std::to_string(p) + ": ", "name", r.paths[p].name);
        });
    if (entry == "cursors.dat")
        CheckTable<tcursorrec>(bytes, first, path, [](const std::string& at, const tcursorrec& c) {
            CheckText(at, "name", c.name);
        });
    // prefs.dat holds one record; it is checked only when the bytes are exactly one record long,
    // and any problem FindStartProblem reports is turned into a FormatError naming its field.
    if (entry == "prefs.dat" && bytes.size() == kRecordSize<tprefsrec>)
        if (const std::optional<StartProblem> problem =
                FindStartProblem(DecodeRecord<tprefsrec>(bytes)))
            throw FormatError(path + ": field \"" + problem->field + "\": " + problem->text +
                              ", so the player would not start");
    if (entry == "music.dat")
        CheckTable<tmusicrec>(bytes, first, path, [](const std::string& at, const tmusicrec& m) {
            CheckText(at, "name", m.name);
            CheckText(at, "filename", m.filename);
        });
}

void CheckPictureValues(const PictureSet& set, const std::filesystem::path& list) {
    // The total runs over the whole set, not over one picture, so many small pictures can still
    // pass the limit together.
    std::size_t pixels = 0;
    for (std::size_t i = 0; i < set.items.size(); ++i) {
        const PictureItem& item = set.items[i];
        const std::string at = list.string() + " item " + std::to_string(i) + ": ";
        try {
            const PngSize size = ReadPngSize(item.png, "the picture");
            // Width and height are widened to size_t before they are multiplied, so the product is
            // computed in size_t.
            pixels += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
            // The size comes from the PNG header, so a set is refused before the picture that
            // takes it over the limit is decoded.
            if (pixels > kMaxPicturePixels)
                throw FormatError("the set's pictures have more than " +
                                  std::to_string(kMaxPicturePixels) + " pixels together");
            // A full decode refuses a picture whose header reads but whose image data does not.
            DecodePng(item.png, "the picture");
        } catch (const FormatError& e) {
            throw FormatError(at + "field \"file\": " + e.what());
        }
    }
}

}  // namespace ondrel::tool
