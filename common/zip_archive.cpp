#include "zip_archive.h"

#include <algorithm>
#include <fstream>
#include <memory>

#include "ondrel/errors.h"

namespace ondrel {

namespace {

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

ZipReader::ZipReader(const std::filesystem::path& path) {
    int code = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (zip_ == nullptr) throw IoError(path.string() + ": " + ErrorText(code));
}

ZipReader::~ZipReader() {
    zip_discard(zip_);
}

ZipWriter::ZipWriter(const std::filesystem::path& path) : path_(path) {
    int code = 0;
    zip_ = zip_open(path.c_str(), ZIP_CREATE, &code);
    if (zip_ == nullptr) throw IoError(path.string() + ": " + ErrorText(code));
}

ZipWriter::~ZipWriter() {
    if (zip_ != nullptr) zip_discard(zip_);
}

void ZipWriter::commit() {
    if (zip_close(zip_) != 0) fail("cannot write");
    zip_ = nullptr;
    // libzip removes an archive whose last entry was deleted.
    if (!std::filesystem::exists(path_)) WriteEmptyZip(path_);
}

void ZipWriter::fail(const std::string& what) const {
    throw IoError(path_.string() + ": " + what + ": " + zip_strerror(zip_));
}

std::vector<ZipEntry> ZipEntries(zip_t* zip) {
    std::vector<ZipEntry> entries;
    zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(zip, i, ZIP_FL_ENC_RAW))
            entries.push_back({static_cast<zip_uint64_t>(i), name});
    return entries;
}

zip_int64_t ZipLocate(zip_t* zip, const std::string& name) {
    return zip_name_locate(zip, name.c_str(), ZIP_FL_ENC_RAW);
}

std::vector<uint8_t> ReadZipEntry(zip_t* zip, zip_uint64_t index, const std::string& name,
                                  std::uint64_t limit, const std::filesystem::path& package) {
    auto fail = [&](const std::string& problem) -> FormatError {
        return FormatError(name + " in " + package.string() + ": " + problem);
    };
    zip_stat_t st;
    if (zip_stat_index(zip, index, 0, &st) != 0) throw fail(zip_strerror(zip));
    if (!(st.valid & ZIP_STAT_SIZE)) throw fail("size unknown");
    if (st.size > limit)
        throw fail(std::to_string(st.size) + " bytes exceed the limit of " + std::to_string(limit));
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip, index, 0));
    if (!file) throw fail(zip_strerror(zip));

    // Read one byte past the declared size to catch data that inflates further. The declared
    // size is within the limit, and pages are only taken as the data arrives.
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    std::vector<uint8_t> bytes;
    bytes.reserve(st.size + 1);
    for (;;) {
        std::size_t have = bytes.size();
        std::size_t want = std::min<std::uint64_t>(kChunk, st.size + 1 - have);
        bytes.resize(have + want);
        zip_int64_t got = zip_fread(file.get(), bytes.data() + have, want);
        if (got < 0) throw fail(zip_error_strerror(zip_file_get_error(file.get())));
        bytes.resize(have + static_cast<std::size_t>(got));
        if (bytes.size() > st.size) throw fail("inflates past its declared size");
        if (got == 0) break;
    }
    if (bytes.size() != st.size)
        throw fail("holds " + std::to_string(bytes.size()) + " of its " + std::to_string(st.size) +
                   " bytes");
    return bytes;
}

void WriteEmptyZip(const std::filesystem::path& path) {
    // "PK\5\6" and eighteen zero bytes: no disks, no entries, no directory, no comment.
    static constexpr char kEndRecord[22] = {'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(kEndRecord, sizeof kEndRecord);
    out.close();
    if (!out) throw IoError(path.string() + ": cannot write");
}

}  // namespace ondrel
