/*
 * Edits zip packages in ways that well-formed writers avoid, for the hostile-input tests.
 * AddZeroEntry and AddEntryNamedRaw go through libzip: the first adds an entry fed by a callback
 * source that streams zeros, the second adds one from an in-memory buffer with a CP437-flagged
 * name. SetDeclaredSize and RenameEntryInPlace instead load the whole file. ChangeEntry finds the
 * entry's central directory record, they patch bytes there and in the matching local header, and
 * the file is written back. U32 and U16 read little-endian fields and throw when a field would lie
 * past the end of the buffer.
 */
#include "zip_surgery.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "ondrel/record_file.h"

namespace ondrel::test {

namespace {

// total is how many zeros the source yields; done counts those produced since the last open.
struct Zeros {
    std::uint64_t total = 0, done = 0;
};

zip_int64_t ZeroSource(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& z = *static_cast<Zeros*>(state);
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            // Resetting done makes each open start the stream over, yielding all total bytes
            // again.
            z.done = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Each read fills at most len bytes, and once done reaches total it returns 0, ending
            // the stream. For example, total 100 with len 64 gives reads of 64, 36, then 0.
            const zip_uint64_t n = std::min<zip_uint64_t>(len, z.total - z.done);
            std::memset(data, 0, n);
            z.done += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_STAT: {
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->size = z.total;
            st->valid |= ZIP_STAT_SIZE;
            // Only the size is filled in and marked valid; the return value tells libzip how many
            // bytes of the stat structure were written.
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SUPPORTS:
            // The bitmap lists the commands this callback answers. Any other command falls to
            // default and returns 0.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_ERROR:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
        default:
            return 0;
    }
}

uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("zip structure past the end of the file");
    // Byte at comes lowest. The top byte is widened to uint32_t before the shift by 24 so that it
    // cannot shift into an int's sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("zip structure past the end of the file");
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

void PutU32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
    // Writes v least significant byte first. The caller must ensure that at + 4 does not exceed
    // b.size().
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void AddZeroEntry(const std::filesystem::path& package, const std::string& name,
                  std::uint64_t bytes) {
    int error = 0;
    zip_t* zip = zip_open(package.c_str(), 0, &error);
    if (zip == nullptr) throw std::runtime_error(package.string() + ": cannot open");
    // source keeps a pointer to zeros on this stack frame. zip_close, which reads the source, runs
    // before this function returns.
    Zeros zeros{bytes, 0};
    zip_source_t* source = zip_source_function(zip, ZeroSource, &zeros);
    const zip_int64_t index =
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    // The data is only read and compressed at zip_close. The || chain sets the compression only if
    // the add succeeded.
    if (index < 0 || zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_close(zip) != 0) {
        // The message is copied before zip_discard frees the archive it belongs to.
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error(package.string() + ": cannot add " + name + ": " + why);
    }
}

void AddEntryNamedRaw(const std::filesystem::path& package, const std::string& name,
                      const std::vector<std::uint8_t>& bytes) {
    int error = 0;
    zip_t* zip = zip_open(package.c_str(), 0, &error);
    if (zip == nullptr) throw std::runtime_error(package.string() + ": cannot open");
    // The final 0 tells libzip not to free bytes, which stays alive until zip_close below.
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    // The CP437 flag stores the name's bytes as given, without marking them as UTF-8.
    if (zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437) < 0 ||
        zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        throw std::runtime_error(package.string() + ": cannot add " + name + ": " + why);
    }
}

namespace {

// Calls `change` with the archive's bytes and the offset of the named entry's central directory
// record, then writes the bytes back.
void ChangeEntry(const std::filesystem::path& package, const std::string& name,
                 const std::function<void(std::vector<uint8_t>&, std::size_t)>& change) {
    std::vector<uint8_t> b = ReadFileBytes(package.string());
    // The end-of-central-directory record is at least 22 bytes. The search starts where a record
    // with no comment would begin and steps back one byte at a time past any archive comment.
    std::size_t end = b.size() < 22 ? 0 : b.size() - 22;
    while (end > 0 && U32(b, end) != 0x06054b50) --end;
    // Offset 16 of that record holds where the central directory starts; offset 10 holds the total
    // number of entries.
    std::size_t at = U32(b, end + 16);
    for (uint16_t n = U16(b, end + 10); n > 0; --n) {
        if (U32(b, at) != 0x02014b50) throw std::runtime_error("broken central directory");
        const uint16_t namelen = U16(b, at + 28);
        // Each central record is 46 fixed bytes followed by the name, extra field and comment,
        // whose lengths are at offsets 28, 30 and 32.
        const std::size_t next = at + 46 + namelen + U16(b, at + 30) + U16(b, at + 32);
        // Names are compared byte for byte, so only the first record whose stored bytes equal name
        // is changed.
        if (std::string(b.begin() + at + 46, b.begin() + at + 46 + namelen) == name) {
            change(b, at);
            WriteFileBytes(package.string(), b);
            return;
        }
        at = next;
    }
    // Reached only when none of the counted records had the name.
    throw std::runtime_error(package.string() + ": no entry " + name);
}

}  // namespace

void SetDeclaredSize(const std::filesystem::path& package, const std::string& name,
                     std::uint32_t size) {
    ChangeEntry(package, name, [size](std::vector<uint8_t>& b, std::size_t at) {
        // Offset 24 of the central record is the uncompressed size, and offset 42 is where the
        // local header starts; that header keeps the same size at its own offset 22.
        PutU32(b, at + 24, size);
        PutU32(b, U32(b, at + 42) + 22, size);
    });
}

void RenameEntryInPlace(const std::filesystem::path& package, const std::string& name,
                        const std::string& newname) {
    // Equal length leaves every stored name length and every later offset valid, so only the name
    // bytes change.
    if (newname.size() != name.size()) throw std::invalid_argument("names of unequal length");
    ChangeEntry(package, name, [&](std::vector<uint8_t>& b, std::size_t at) {
        std::copy(newname.begin(), newname.end(), b.begin() + at + 46);
        // The local header's name starts 30 bytes past the header's start.
        std::copy(newname.begin(), newname.end(), b.begin() + U32(b, at + 42) + 30);
    });
}

}  // namespace ondrel::test
