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

ZipEntryReader::ZipEntryReader(std::shared_ptr<const ZipReader> archive, zip_uint64_t index,
                               std::string name, std::uint64_t limit, std::filesystem::path package)
    : archive_(std::move(archive)), name_(std::move(name)), package_(std::move(package)) {
    zip_t* zip = archive_->get();
    zip_stat_t st;
    if (zip_stat_index(zip, index, 0, &st) != 0) Fail(zip_strerror(zip));
    if (!(st.valid & ZIP_STAT_SIZE)) Fail("size unknown");
    if (st.size > limit)
        Fail(std::to_string(st.size) + " bytes exceed the limit of " + std::to_string(limit));
    size_ = st.size;
    file_ = zip_fopen_index(zip, index, 0);
    if (file_ == nullptr) Fail(zip_strerror(zip));
}

ZipEntryReader::~ZipEntryReader() {
    if (file_ != nullptr) zip_fclose(file_);
}

void ZipEntryReader::Fail(const std::string& problem) const {
    throw FormatError(name_ + " in " + package_.string() + ": " + problem);
}

void ZipEntryReader::Read(std::span<uint8_t> out) {
    while (!out.empty()) {
        const zip_int64_t got = zip_fread(file_, out.data(), out.size());
        if (got < 0) Fail(zip_error_strerror(zip_file_get_error(file_)));
        done_ += static_cast<std::uint64_t>(got);
        if (done_ > size_) Fail("inflates past its declared size");
        if (got == 0)
            Fail("holds " + std::to_string(done_) + " of its " + std::to_string(size_) + " bytes");
        out = out.subspan(static_cast<std::size_t>(got));
    }
}

void ZipEntryReader::Finish() {
    // One byte more than declared must not arrive; reading to the end also tests the checksum.
    uint8_t extra;
    const zip_int64_t got = zip_fread(file_, &extra, 1);
    if (got < 0) Fail(zip_error_strerror(zip_file_get_error(file_)));
    if (got > 0) Fail("inflates past its declared size");
    if (done_ != size_)
        Fail("holds " + std::to_string(done_) + " of its " + std::to_string(size_) + " bytes");
}

std::vector<uint8_t> ReadZipEntry(std::shared_ptr<const ZipReader> archive, zip_uint64_t index,
                                  const std::string& name, std::uint64_t limit,
                                  const std::filesystem::path& package) {
    ZipEntryReader in(std::move(archive), index, name, limit, package);
    // Pages are taken as the data arrives, not for what the header declares.
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    std::vector<uint8_t> bytes;
    bytes.reserve(in.size());
    while (bytes.size() < in.size()) {
        const std::size_t have = bytes.size();
        bytes.resize(have + std::min<std::uint64_t>(kChunk, in.size() - have));
        in.Read(std::span(bytes).subspan(have));
    }
    in.Finish();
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
