#include "zip_archive.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "zip_produced_source.h"
#include "zip_record_source.h"

namespace ondrel {

namespace {

// libzip writes the archive beside our temporary file, under its name and one more ".XXXXXX".
constexpr std::size_t kZipSuffixBytes = 7;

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

ZipWriter::ZipWriter(const std::filesystem::path& path, bool keepentries) : path_(path) {
    CheckWritable(path);
    std::error_code ec;
    if (keepentries && std::filesystem::exists(path, ec)) old_ = std::make_unique<ZipReader>(path);
    temp_ = NewTempFileFor(path);
    int code = 0;
    zip_ = zip_open(temp_.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (zip_ == nullptr) {
        DiscardTempFile(temp_);
        throw IoError(path.string() + ": " + ErrorText(code));
    }
    if (!old_) return;
    try {
        CopyEntries(old_->get());
    } catch (...) {
        zip_discard(zip_);
        DiscardTempFile(temp_);
        throw;
    }
}

void ZipWriter::CheckWritable(const std::filesystem::path& path) {
    CheckTarget(path, kZipSuffixBytes);
}

ZipWriter::~ZipWriter() {
    if (zip_ != nullptr) zip_discard(zip_);
    if (!temp_.empty()) DiscardTempFile(temp_);
}

// The stored data is copied as it is, without inflating and deflating it again.
void ZipWriter::CopyEntries(zip_t* from) {
    for (const ZipEntry& entry : ZipEntries(from)) {
        zip_stat_t st;
        if (zip_stat_index(from, entry.index, ZIP_FL_UNCHANGED, &st) != 0)
            fail("cannot read " + entry.name);
        zip_source_t* source = zip_source_zip(zip_, from, entry.index, ZIP_FL_COMPRESSED, 0, -1);
        if (source == nullptr) fail("cannot read " + entry.name);
        const zip_int64_t index = zip_file_add(zip_, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
        if (index < 0) {
            zip_source_free(source);
            // A second entry of the same name is unreachable by name; the first one stays.
            if (zip_error_code_zip(zip_get_error(zip_)) == ZIP_ER_EXISTS) continue;
            fail("cannot copy " + entry.name);
        }
        if (((st.valid & ZIP_STAT_COMP_METHOD) &&
             zip_set_file_compression(zip_, index, st.comp_method, 0) != 0) ||
            ((st.valid & ZIP_STAT_MTIME) && zip_file_set_mtime(zip_, index, st.mtime, 0) != 0))
            fail("cannot copy " + entry.name);
    }
}

zip_source_t* ZipWriter::KeepBytes(std::vector<uint8_t> bytes) {
    const std::vector<uint8_t>& kept = kept_.emplace_back(std::move(bytes));
    return zip_source_buffer(zip_, kept.data(), kept.size(), 0);
}

zip_source_t* ZipWriter::StreamRecords(std::size_t count, std::size_t size, RecordEncoder encode,
                                       const std::string& name) {
    RecordSource& stream = *streams_.emplace_back(
        std::make_unique<RecordSource>(count, size, std::move(encode), name));
    return stream.Open(zip_);
}

// Entry names use backslashes between folders, which zip readers take as folder separators only
// in archives made on MS-DOS; marked as made on Unix, they unpack into flat files named
// "cursors\arrow\sprite.dxg". Only the central directory changes: names, methods and data stay.
void ZipWriter::MarkMadeOnDos() {
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (zip_get_name(zip_, i, ZIP_FL_ENC_RAW) == nullptr) continue;  // deleted
        if (zip_file_set_external_attributes(zip_, i, 0, ZIP_OPSYS_DOS, 0) != 0)
            fail("cannot mark entry " + std::to_string(i));
    }
}

zip_source_t* ZipWriter::StreamProduced(EntryProducer produce) {
    ProducedSource& source = *produced_sources_.emplace_back(
        std::make_unique<ProducedSource>(std::move(produce), *this));
    return source.Open(zip_);
}

void ZipWriter::commit() {
    MarkMadeOnDos();
    if (zip_close(zip_) != 0) {
        for (const std::unique_ptr<ProducedSource>& source : produced_sources_)
            if (source->failure()) std::rethrow_exception(source->failure());
        for (const std::unique_ptr<RecordSource>& stream : streams_)
            if (!stream->failure().empty())
                throw IoError(path_.string() + ": cannot write " + stream->failure());
        fail("cannot write");
    }
    zip_ = nullptr;
    old_.reset();
    produced_sources_.clear();
    produced_ = {};
    const std::filesystem::path temp = std::exchange(temp_, {});
    std::error_code ec;
    // libzip writes no file for an archive without entries.
    if (std::filesystem::file_size(temp, ec) == 0 || ec) {
        DiscardTempFile(temp);
        WriteEmptyZip(path_);
        return;
    }
    CommitTempFile(temp, path_);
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

// Names are compared as stored: libzip's own lookup converts names without the UTF-8 flag from
// CP437 first, so a name listed raw would not be found.
zip_int64_t ZipLocate(zip_t* zip, const std::string& name) {
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* stored = zip_get_name(zip, i, ZIP_FL_ENC_RAW); stored && name == stored)
            return i;
    return -1;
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
    static constexpr uint8_t kEndRecord[22] = {'P', 'K', 5, 6};
    WriteFileAtomically(path, kEndRecord);
}

}  // namespace ondrel
