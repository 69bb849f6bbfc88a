/*
 * Package reads and edits a zip archive stored at one path. Reads go through a cached Reader.
 * Reader is rebuilt whenever stat shows a different device, inode, size or modification time, and
 * it refuses archives that hold two entries of one name. Edits go through PackageEdit, which opens
 * a ZipWriter on the same path, queues additions, deletions and renames, and on Commit drops the
 * cached reader before the writer commits. Each one-call Package editing method wraps a single
 * PackageEdit and its Commit. Entry names use backslashes between folders, and extraction writes
 * only the last part of each name.
 */
#include "ondrel/package.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <unordered_set>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "zip_archive.h"

namespace ondrel {

namespace {

// Identifies one version of the file, so that a change made through another Package (or another
// program) is noticed before the cached handle serves stale data.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Nanoseconds are compared too, so two writes of the same size within one second still give
    // different stamps.
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// True when at least one pattern matches; an empty pattern list matches nothing.
bool MatchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return MatchesPattern(name, p); });
}

// The part after the last backslash: "gfx\\hero.bmp" gives "hero.bmp", a name without a backslash
// is kept whole, and a name ending in a backslash gives "".
std::string BareName(const std::string& entry) {
    std::size_t cut = entry.rfind('\\');
    return cut == std::string::npos ? entry : entry.substr(cut + 1);
}

// Backslashes are already cut away by BareName, so '/' is the only separator left to refuse; "."
// and ".." would name a folder rather than a file.
bool IsSafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// A directory or other non-regular file is reported with the same "no such file" message as a
// missing one.
time_t ModifiedTime(const std::filesystem::path& file) {
    struct stat st;
    if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw IoError(file.string() + ": no such file");
    return st.st_mtime;
}

// Entry times keep whole even seconds, so a file is newer only past its entry's slot.
bool IsNewerThanEntry(time_t file, zip_t* zip, zip_uint64_t index) {
    zip_stat_t st;
    // When the entry's time cannot be read, the file counts as newer, so an update replaces the
    // entry.
    if (zip_stat_index(zip, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_MTIME)) return true;
    // The file time is rounded down to even: an entry at 1000 and a file at 1001 give 1000 > 1000,
    // which is false, so the entry is kept.
    return (file - file % 2) > st.mtime;
}

// Adds with ZIP_FL_OVERWRITE, so an existing entry of the same name is replaced rather than
// duplicated.
void AddSource(ZipWriter& writer, zip_source_t* source, const std::string& name) {
    if (source == nullptr) writer.fail("cannot read data for " + name);
    zip_int64_t index =
        zip_file_add(writer.get(), name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // libzip leaves the source with the caller when zip_file_add fails, so it is freed here.
        zip_source_free(source);
        writer.fail("cannot add " + name);
    }
    if (zip_set_file_compression(writer.get(), index, ZIP_CM_DEFLATE, 0) != 0)
        writer.fail("cannot compress " + name);
}

// Two entries of one name would be read as the first by some and the last by others; a package we
// write never holds them.
void RefuseDuplicateNames(zip_t* zip, const std::filesystem::path& package) {
    // insert().second is false on the second sighting of a name, which is where the error names
    // the entry.
    std::unordered_set<std::string> seen;
    for (const ZipEntry& entry : ZipEntries(zip))
        if (!seen.insert(entry.name).second)
            throw FormatError(entry.name + ": the entry is stored twice in " + package.string());
}

// Builds the error without throwing; callers throw it.
FormatError NoSuchEntry(const std::string& name, const std::filesystem::path& package) {
    return FormatError(name + ": no such entry in " + package.string());
}

}  // namespace

struct Package::Reader {
    FileStamp stamp;
    // Null while the file does not exist; entry streams share it, so it outlives a reopening.
    std::shared_ptr<const ZipReader> zip;

    zip_t* archive(const std::filesystem::path& package) const {
        // Only EntryNames and ExtractEntries go through here; HasEntry and OpenEntry test zip
        // themselves, so a missing file reads as a package with no entries.
        if (!zip) throw IoError(package.string() + ": no such file");
        return zip->get();
    }
};

Package::Package(std::filesystem::path path) : path_(std::move(path)) {}
Package::~Package() = default;

void Package::CreateEmpty(const std::filesystem::path& path) {
    WriteEmptyZip(path);
}

Package::Reader& Package::reader() const {
    struct stat st;
    if (stat(path_.c_str(), &st) != 0) {
        // Any stat failure other than a missing file is an error; a missing file gives a Reader
        // with a null zip, replacing the cached one.
        if (errno != ENOENT) throw IoError(path_.string() + ": " + std::strerror(errno));
        reader_ = std::make_unique<Reader>();
        return *reader_;
    }
    FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    // Reopens when nothing is cached, when the file was missing before, or when the file has
    // changed since it was opened.
    if (!reader_ || !reader_->zip || reader_->stamp != stamp) {
        // The old reader is dropped first; entry streams that hold its zip keep that handle alive
        // on their own. If the open or the duplicate check throws, reader_ stays empty and the
        // next call tries again.
        reader_.reset();
        auto fresh = std::make_unique<Reader>();
        fresh->stamp = stamp;
        fresh->zip = std::make_shared<const ZipReader>(path_);
        RefuseDuplicateNames(fresh->zip->get(), path_);
        reader_ = std::move(fresh);
    }
    return *reader_;
}

void Package::invalidate() const {
    reader_.reset();
}

std::vector<std::string> Package::EntryNames() const {
    std::vector<std::string> names;
    for (ZipEntry& entry : ZipEntries(reader().archive(path_)))
        names.push_back(std::move(entry.name));
    return names;
}

bool Package::HasEntry(const std::string& name) const {
    Reader& r = reader();
    return r.zip && ZipLocate(r.zip->get(), name) >= 0;
}

std::optional<std::vector<uint8_t>> Package::OpenEntry(const std::string& name) const {
    Reader& r = reader();
    if (!r.zip) return std::nullopt;
    zip_int64_t index = ZipLocate(r.zip->get(), name);
    if (index < 0) return std::nullopt;
    // max_entry_bytes_ is passed along, so the size limit applies here as well as in StreamEntry
    // and ExtractEntries.
    return ReadZipEntry(r.zip, index, name, max_entry_bytes_, path_);
}

std::vector<uint8_t> Package::ReadEntry(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    if (!bytes) throw NoSuchEntry(name, path_);
    return std::move(*bytes);
}

EntryStream Package::StreamEntry(const std::string& name) const {
    Reader& r = reader();
    const zip_int64_t index = r.zip ? ZipLocate(r.zip->get(), name) : -1;
    if (index < 0) throw NoSuchEntry(name, path_);
    // The stream holds r.zip, so it keeps reading the archive it started on even if a later
    // reader() call reopens the file.
    return EntryStream(
        std::make_unique<ZipEntryReader>(r.zip, index, name, max_entry_bytes_, path_));
}

std::vector<std::string> Package::ExtractEntries(const std::vector<std::string>& patterns,
                                                 const std::filesystem::path& target) const {
    const Reader& r = reader();
    zip_t* zip = r.archive(path_);
    // A copy of the handle keeps the archive open for the whole extraction.
    const std::shared_ptr<const ZipReader> archive = r.zip;
    std::vector<ZipEntry> chosen;
    for (ZipEntry& entry : ZipEntries(zip)) {
        if (!MatchesAny(entry.name, patterns)) continue;
        // Every chosen name is checked before the folder is created or any file is written, so one
        // bad name throws with nothing written.
        EntryFileName(entry.name, path_);
        chosen.push_back(std::move(entry));
    }
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (ec) throw IoError(target.string() + ": " + ec.message());
    std::vector<std::string> written;
    for (const ZipEntry& entry : chosen) {
        // Entries in different folders with the same last part write to the same file, the later
        // one replacing the earlier, and both appear in the returned list.
        std::string bare = EntryFileName(entry.name, path_);
        const std::filesystem::path file = target / bare;
        // Extraction replaces what it finds: a symbolic link there is removed, never followed (the
        // writer refuses to write over one).
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
            std::filesystem::remove(file, ec);
        WriteFileAtomically(
            file, ReadZipEntry(archive, entry.index, entry.name, max_entry_bytes_, path_));
        written.push_back(std::move(bare));
    }
    return written;
}

std::vector<std::string> Package::ListFolders(const std::string& top) const {
    return FoldersIn(EntryNames(), top);
}

// First-level names under `top`, in the order first seen and without repeats. With top "gfx", the
// entries "gfx\\a\\x", "gfx\\b" and "gfx\\a\\y" give "a" and "b"; a name directly under top
// counts, and an empty part after the prefix is skipped.
std::vector<std::string> FoldersIn(const std::vector<std::string>& entries, const std::string& top) {
    const std::string prefix = top + "\\";
    std::vector<std::string> folders;
    for (const std::string& name : entries) {
        if (!name.starts_with(prefix)) continue;
        std::string rest = name.substr(prefix.size());
        rest = rest.substr(0, rest.find('\\'));
        if (!rest.empty() && std::find(folders.begin(), folders.end(), rest) == folders.end())
            folders.push_back(std::move(rest));
    }
    return folders;
}

std::string EntryFileName(const std::string& entry, const std::filesystem::path& package) {
    std::string bare = BareName(entry);
    if (!IsSafeFileName(bare))
        throw FormatError(entry + ": entry name in " + package.string() +
                          " does not give a file name");
    return bare;
}

PackageEdit::PackageEdit(Package& package, Start start) : package_(package) {
    // Writability is checked before the existing package is read or a writer is made.
    ZipWriter::CheckWritable(package.path());
    if (start == Start::kFromPackage) package.reader();  // refuses what the copy would drop
    writer_ = std::make_unique<ZipWriter>(package.path(), start == Start::kFromPackage);
}

PackageEdit::~PackageEdit() = default;

// relnames use '/'. With folders these become backslashes; without them only the last part is
// kept, and rfind's npos + 1 wraps to 0, so a name with no '/' is kept whole. With `update`, an
// existing entry that is not older than its file is skipped.
void PackageEdit::AddFiles(const std::filesystem::path& folder,
                           const std::vector<std::string>& relnames, bool withfolders,
                           bool update) {
    ZipWriter& writer = *writer_;
    for (const std::string& rel : relnames) {
        std::string name = rel;
        if (withfolders)
            std::replace(name.begin(), name.end(), '/', '\\');
        else
            name = name.substr(name.rfind('/') + 1);
        std::filesystem::path file = folder / rel;
        time_t modified = ModifiedTime(file);
        zip_int64_t existing = ZipLocate(writer.get(), name);
        if (update && existing >= 0 && !IsNewerThanEntry(modified, writer.get(), existing))
            continue;
        AddSource(writer, zip_source_file(writer.get(), file.c_str(), 0, -1), name);
    }
}

void PackageEdit::DeleteEntries(const std::vector<std::string>& patterns) {
    // Entries are listed from the writer's archive, so this sees entries queued or renamed earlier
    // in the same edit.
    for (const ZipEntry& entry : ZipEntries(writer_->get()))
        if (MatchesAny(entry.name, patterns) && zip_delete(writer_->get(), entry.index) != 0)
            writer_->fail("cannot delete " + entry.name);
}

void PackageEdit::DeleteEntriesNamed(const std::vector<std::string>& names) {
    for (const ZipEntry& entry : ZipEntries(writer_->get()))
        if (std::find(names.begin(), names.end(), entry.name) != names.end() &&
            zip_delete(writer_->get(), entry.index) != 0)
            writer_->fail("cannot delete " + entry.name);
}

void PackageEdit::SaveBytes(std::vector<uint8_t> bytes, const std::string& name) {
    // The writer keeps the bytes as the data source until commit.
    AddSource(*writer_, writer_->KeepBytes(std::move(bytes)), name);
}

void PackageEdit::SaveRecords(std::size_t count, std::size_t size, RecordEncoder encode,
                              const std::string& name) {
    // Records are encoded while the writer writes, `count` records of `size` bytes each.
    AddSource(*writer_, writer_->StreamRecords(count, size, std::move(encode), name), name);
}

void PackageEdit::SaveProduced(EntryProducer produce, const std::string& name) {
    AddSource(*writer_, writer_->StreamProduced(std::move(produce)), name);
}

void PackageEdit::SaveStrings(const Lines& lines, const std::string& name) {
    std::string text = JoinLines(lines);
    SaveBytes(std::vector<uint8_t>(text.begin(), text.end()), name);
}

void PackageEdit::SavePictures(const PictureSet& set, const std::string& name) {
    SaveBytes(EncodePictureSet(set), name);
}

void PackageEdit::SaveWaves(const WaveSet& set, const std::string& name) {
    SaveBytes(EncodeWaveSet(set), name);
}

// When both names end in a backslash, every entry under the old folder is renamed: "snd\\" to
// "audio\\" turns "snd\\hit.wav" into "audio\\hit.wav", and no match is not an error. A plain name
// must exist. Each renamed entry gets the current time.
void PackageEdit::RenameEntry(const std::string& oldname, const std::string& newname) {
    if (oldname == newname) return;
    ZipWriter& writer = *writer_;
    zip_t* zip = writer.get();
    const time_t now = std::time(nullptr);
    auto rename = [&](zip_uint64_t index, const std::string& from, const std::string& to) {
        if (zip_file_rename(zip, index, to.c_str(), ZIP_FL_ENC_GUESS) != 0 ||
            zip_file_set_mtime(zip, index, now, 0) != 0)
            writer.fail("cannot rename " + from + " to " + to);
    };
    if (oldname.ends_with('\\') && newname.ends_with('\\')) {
        for (const ZipEntry& entry : ZipEntries(zip))
            if (entry.name.starts_with(oldname))
                rename(entry.index, entry.name, newname + entry.name.substr(oldname.size()));
    } else {
        zip_int64_t index = ZipLocate(zip, oldname);
        if (index < 0) throw NoSuchEntry(oldname, package_.path());
        rename(index, oldname, newname);
    }
}

void PackageEdit::Commit() {
    // Dropping the cached reader first means the next read reopens the file instead of serving the
    // handle opened before the edit.
    package_.invalidate();
    writer_->commit();
}

void Package::AddFiles(const std::filesystem::path& folder,
                       const std::vector<std::string>& relnames, bool withfolders, bool update) {
    PackageEdit edit(*this);
    edit.AddFiles(folder, relnames, withfolders, update);
    edit.Commit();
}

void Package::DeleteEntries(const std::vector<std::string>& patterns) {
    PackageEdit edit(*this);
    edit.DeleteEntries(patterns);
    edit.Commit();
}

void Package::DeleteEntriesNamed(const std::vector<std::string>& names) {
    PackageEdit edit(*this);
    edit.DeleteEntriesNamed(names);
    edit.Commit();
}

void Package::SaveEntries(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    PackageEdit edit(*this);
    for (const auto& [name, bytes] : entries) edit.SaveBytes(bytes, name);
    edit.Commit();
}

// The span is copied because PackageEdit::SaveBytes takes ownership of its bytes.
void Package::SaveBytes(std::span<const uint8_t> bytes, const std::string& name) {
    PackageEdit edit(*this);
    edit.SaveBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), name);
    edit.Commit();
}

void Package::SaveStrings(const Lines& lines, const std::string& name) {
    PackageEdit edit(*this);
    edit.SaveStrings(lines, name);
    edit.Commit();
}

void Package::SavePictures(const PictureSet& set, const std::string& name) {
    PackageEdit edit(*this);
    edit.SavePictures(set, name);
    edit.Commit();
}

void Package::SaveWaves(const WaveSet& set, const std::string& name) {
    PackageEdit edit(*this);
    edit.SaveWaves(set, name);
    edit.Commit();
}

void Package::RenameEntry(const std::string& oldname, const std::string& newname) {
    // Returns before a writer is opened, so renaming to the same name leaves the file untouched.
    if (oldname == newname) return;
    PackageEdit edit(*this);
    edit.RenameEntry(oldname, newname);
    edit.Commit();
}

PictureSet Package::LoadPictures(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    // A missing entry gives an empty set; bytes that do not decode throw.
    return bytes ? DecodePictureSet(*bytes, name) : PictureSet{};
}

WaveSet Package::LoadWaves(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    return bytes ? DecodeWaveSet(*bytes, name) : WaveSet{};
}

Lines Package::LoadStrings(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    if (!bytes) return {};
    // The entry's bytes are read as text and split into lines.
    return SplitLines(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace ondrel
