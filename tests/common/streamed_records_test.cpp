/*
 * Checks that streaming fixed-size records into an entry, with an encoder called once per record,
 * stores the same bytes and compresses them the same way as saving the whole encoded buffer at
 * once, and that an encoder failure aborts the commit. Each case writes two packages that differ
 * only in how objects.dat is saved, then compares their contents and their libzip stats.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "ondrel/package.h"
#include "test_support.h"

namespace ondrel {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields entries in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

zip_stat_t StatEntry(const fs::path& path, const std::string& name) {
    int error = 0;
    // Opened read-only and closed with zip_discard, so the check never writes to the package; if
    // opening fails, a failure is recorded and a zeroed stat is returned.
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    zip_stat_t st{};
    EXPECT_NE(zip, nullptr);
    if (zip == nullptr) return st;
    EXPECT_EQ(zip_stat(zip, name.c_str(), 0, &st), 0) << name;
    zip_discard(zip);
    return st;
}

// Bytes deflate cannot shrink, different for every record.
void NoiseRecord(std::size_t index, std::span<uint8_t> out) {
    // Seeds from the index so each record differs, then takes the top byte of each linear
    // congruential step as one output byte.
    uint32_t seed = static_cast<uint32_t>(index) * 2654435761u + 1;
    for (uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
}

// Writes one byte and leaves the rest to the buffer as it is handed over.
void SparseRecord(std::size_t index, std::span<uint8_t> out) {
    // Record i sets only byte i % size to i + 1, e.g. record 3 writes 4 at offset 3; since `whole`
    // starts zeroed, the test passes only if SaveRecords hands each record a zeroed buffer.
    out[index % out.size()] = static_cast<uint8_t>(index + 1);
}

struct StreamCase {
    const char* name;
    std::size_t count, size;
    RecordEncoder encode;
};

class StreamedRecordsTest : public ::testing::TestWithParam<StreamCase> {};

// A streamed entry holds what SaveBytes of the records encoded into one zeroed buffer holds, and
// is compressed the same way.
TEST_P(StreamedRecordsTest, GivesTheBytesOfTheWholeBufferEncoding) {
    const StreamCase& c = GetParam();
    std::vector<uint8_t> whole(c.count * c.size);
    for (std::size_t i = 0; i < c.count; ++i)
        c.encode(i, std::span<uint8_t>(whole).subspan(i * c.size, c.size));

    test::ScratchFolder scratch;
    const fs::path streamed = scratch / "streamed.adg", buffered = scratch / "buffered.adg";
    for (const fs::path& path : {streamed, buffered}) {
        Package package(path);
        PackageEdit edit(package, PackageEdit::Start::kEmpty);
        edit.SaveBytes(test::Bytes("before"), "prefs.dat");
        // Only objects.dat differs between the two packages; the entries around it check that
        // streaming keeps entry order and the neighbours' contents.
        if (path == streamed)
            edit.SaveRecords(c.count, c.size, c.encode, "objects.dat");
        else
            edit.SaveBytes(whole, "objects.dat");
        edit.SaveBytes(test::Bytes("after"), "inv.dat");
        edit.Commit();
    }
    Package package(streamed);
    EXPECT_EQ(package.EntryNames(),
              (std::vector<std::string>{"prefs.dat", "objects.dat", "inv.dat"}));
    // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch does not print two buffers of up to
    // millions of bytes.
    EXPECT_TRUE(package.ReadEntry("objects.dat") == whole);
    EXPECT_EQ(package.ReadEntry("inv.dat"), test::Bytes("after"));
    const zip_stat_t got = StatEntry(streamed, "objects.dat"),
                     want = StatEntry(buffered, "objects.dat");
    // Equal size, CRC, method and compressed size show the streamed entry was compressed exactly
    // as the buffered one.
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.crc, want.crc);
    EXPECT_EQ(got.comp_method, want.comp_method);
    EXPECT_EQ(got.comp_size, want.comp_size);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, StreamedRecordsTest,
    ::testing::Values(StreamCase{"NoRecords", 0, 94752, NoiseRecord},
                      StreamCase{"OneRecord", 1, 94752, NoiseRecord},
                      StreamCase{"ManySmallRecords", 5000, 3, NoiseRecord},
                      StreamCase{"RecordsLeftMostlyZero", 40, 94752, SparseRecord},
                      StreamCase{"IncompressibleRecords", 30, 94752, NoiseRecord}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

// An encoder that fails halfway fails the commit naming the package and the entry; the package
// is left as it was, with no other file beside it.
TEST(StreamedRecords, AnEncoderErrorFailsTheWriteAndLeavesThePackage) {
    test::ScratchFolder scratch;
    const fs::path adg = scratch / "game.adg";
    Package package(adg);
    // The Package is constructed before its file exists; CreateEmpty then makes the file it refers
    // to.
    Package::CreateEmpty(adg);
    package.SaveBytes(test::Bytes("old prefs"), "prefs.dat");
    const std::string old = ReadFile(adg);
    std::string error;
    try {
        PackageEdit edit(package);
        edit.SaveRecords(
            50, 94752,
            [](std::size_t i, std::span<uint8_t> out) {
                // Fails at record 20 of 50, after records 0 to 19 were encoded.
                if (i == 20) throw FormatError("slot 20: field \"name\": too long");
                NoiseRecord(i, out);
            },
            "objects.dat");
        edit.Commit();
    } catch (const IoError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find(adg.string()), std::string::npos) << error;
    EXPECT_NE(error.find("objects.dat: slot 20: field \"name\": too long"), std::string::npos)
        << error;
    EXPECT_TRUE(ReadFile(adg) == old) << "the package changed";
    // Only the package remains, so the failed write left no temporary file beside it.
    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"game.adg"});
}

}  // namespace
}  // namespace ondrel
