/*
 * Keeps the edits to a package file in a store folder until they are written into a PackageEdit.
 * changes_ maps each entry name to a Change: deleted, bytes held in a blob file in the store, or
 * the content of a file entry under another name (kFromFile), which is how renames are kept. Every
 * mutator goes through Set, which drops changes that would leave the file as it is, and then
 * WriteList rewrites the list so that Reopen can rebuild the map. Reads ask changes_ first and
 * fall back to the file. WriteInto replays renames, replacements, deletions and additions in that
 * order, and Saved empties the store once the edit is committed.
 */
#include "project/staged_package.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "ondrel/record_file.h"

namespace ondrel::editor {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "changes";

// Entry names are bytes of any kind; the list keeps them in hexadecimal.
std::string Hex(const std::string& bytes) {
    // Each byte becomes two lowercase digits, e.g. "A\" (0x41 0x5c) gives "415c". An empty name
    // becomes "-" so the line still has a word in the name's place.
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

std::optional<std::string> Unhex(const std::string& text) {
    if (text == "-") return std::string();
    // Odd length, or any character outside 0-9 and a-f (uppercase included), rejects the whole
    // text. "-" is the empty name that Hex writes.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (char c : text.substr(i, 2)) {
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        out += static_cast<char>(value);
    }
    return out;
}

}  // namespace

StagedPackage::StagedPackage(fs::path path, fs::path store)
    : file_(std::move(path)), store_(std::move(store)) {
    std::error_code ec;
    // The store must exist before anything else happens, since every later change writes into it.
    fs::create_directories(store_, ec);
    if (ec) throw IoError(store_.string() + ": cannot create folder: " + ec.message());
}

std::unique_ptr<StagedPackage> StagedPackage::Reopen(fs::path path, fs::path store) {
    // `store` is copied rather than moved because the list path below still needs it.
    auto reopened = std::make_unique<StagedPackage>(std::move(path), store);
    StagedPackage& staged = *reopened;
    const fs::path list = store / kListFile;
    std::error_code ec;
    // No list means nothing to restore: an empty set of changes.
    if (!fs::exists(list, ec)) return reopened;
    std::vector<uint8_t> bytes = ReadFileBytes(list.string());
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    auto bad = [&] { return FormatError(list.string() + ": unreadable line \"" + line + "\""); };
    // Lines are "next N", "deleted NAME", "bytes NAME BLOB ORDER" or "file NAME SOURCE ORDER",
    // with names in hex as WriteList writes them. Any other line throws FormatError through `bad`.
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind, hexname;
        words >> kind;
        if (kind == "next") {
            if (!(words >> staged.next_)) throw bad();
            continue;
        }
        words >> hexname;
        std::optional<std::string> name = Unhex(hexname);
        if (!name) throw bad();
        Change change;
        if (kind == "deleted") {
            change.kind = Change::Kind::kDeleted;
        } else if (kind == "bytes") {
            change.kind = Change::Kind::kBytes;
            // A blob name containing '/', or one whose file is no longer in the store, rejects the
            // list, so every kBytes change that is kept names a file directly in the store.
            if (!(words >> change.blob >> change.order) ||
                change.blob.find('/') != std::string::npos || !fs::is_regular_file(store / change.blob))
                throw bad();
        } else if (kind == "file") {
            std::string hexsource;
            change.kind = Change::Kind::kFromFile;
            std::optional<std::string> source;
            if (!(words >> hexsource >> change.order) || !(source = Unhex(hexsource))) throw bad();
            change.source = *source;
        } else {
            throw bad();
        }
        // A later line for the same name replaces the earlier one.
        staged.changes_[*name] = std::move(change);
    }
    return reopened;
}

// kDeleted yields nullopt, like a missing entry. kFromFile reads the file's entry under its source
// name.
std::optional<std::vector<uint8_t>> StagedPackage::BytesOf(const Change& change) const {
    switch (change.kind) {
        case Change::Kind::kBytes:
            return ReadFileBytes((store_ / change.blob).string());
        case Change::Kind::kFromFile:
            return file_.OpenEntry(change.source);
        case Change::Kind::kDeleted:
            break;
    }
    return std::nullopt;
}

std::map<std::string, std::string> StagedPackage::RenamedInPlace(
    const std::set<std::string>& infile) const {
    // A file entry counts as renamed in place when it is deleted and a name that the file lacks
    // takes its content through kFromFile. E.g. the file holds "a" and a->b leaves a: deleted and
    // b: file a, so "a" maps to "b". A new name that the file already holds is a replacement
    // instead. When two names take the same source, emplace keeps the first in map order.
    std::map<std::string, std::string> moved;  // file entry -> its new name
    for (const auto& [name, change] : changes_) {
        if (change.kind != Change::Kind::kFromFile || infile.contains(name)) continue;
        auto source = changes_.find(change.source);
        if (source != changes_.end() && source->second.kind == Change::Kind::kDeleted)
            moved.emplace(change.source, name);
    }
    return moved;
}

std::vector<std::string> StagedPackage::EntryNames() const {
    // Keeps file order: unchanged and replaced entries stay where they are, and deleted ones
    // vanish unless renamed in place, where the new name takes the old slot. Added names follow,
    // sorted by `order`.
    std::vector<std::string> file = file_.EntryNames();
    const std::set<std::string> infile(file.begin(), file.end());
    const std::map<std::string, std::string> moved = RenamedInPlace(infile);
    std::set<std::string> placed;
    std::vector<std::string> names;
    for (std::string& name : file) {
        auto it = changes_.find(name);
        if (it == changes_.end() || it->second.kind != Change::Kind::kDeleted) {
            names.push_back(std::move(name));
        } else if (auto to = moved.find(name); to != moved.end()) {
            // A renamed entry keeps its place, as a rename in the archive does.
            names.push_back(to->second);
            // `placed` stops a renamed-in-place name from being listed a second time among the
            // added ones.
            placed.insert(to->second);
        }
    }
    std::vector<std::pair<uint64_t, std::string>> added;
    for (const auto& [name, change] : changes_)
        if (change.kind != Change::Kind::kDeleted && !infile.contains(name) &&
            !placed.contains(name))
            added.emplace_back(change.order, name);
    std::sort(added.begin(), added.end());
    for (auto& [order, name] : added) names.push_back(std::move(name));
    return names;
}

bool StagedPackage::HasEntry(const std::string& name) const {
    auto it = changes_.find(name);
    // A change decides whether the entry exists; only names with no change ask the file.
    if (it != changes_.end()) return it->second.kind != Change::Kind::kDeleted;
    return file_.HasEntry(name);
}

std::optional<std::vector<uint8_t>> StagedPackage::OpenEntry(const std::string& name) const {
    auto it = changes_.find(name);
    if (it != changes_.end()) return BytesOf(it->second);
    return file_.OpenEntry(name);
}

std::vector<uint8_t> StagedPackage::ReadEntry(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    if (!bytes) throw FormatError(name + ": no such entry in " + path().string());
    return std::move(*bytes);
}

std::vector<std::string> StagedPackage::ListFolders(const std::string& top) const {
    return FoldersIn(EntryNames(), top);
}

std::vector<std::string> StagedPackage::ExtractEntries(const std::vector<std::string>& patterns,
                                                       const fs::path& target) const {
    std::vector<std::string> chosen;
    // EntryFileName is run on every chosen name before the target folder is created or any file is
    // written.
    for (std::string& name : EntryNames())
        if (std::any_of(patterns.begin(), patterns.end(),
                        [&](const std::string& p) { return MatchesPattern(name, p); })) {
            EntryFileName(name, path());
            chosen.push_back(std::move(name));
        }
    std::error_code ec;
    fs::create_directories(target, ec);
    if (ec) throw IoError(target.string() + ": " + ec.message());
    std::vector<std::string> written;
    for (const std::string& name : chosen) {
        std::string bare = EntryFileName(name, path());
        WriteFileAtomically(target / bare, ReadEntry(name));
        written.push_back(std::move(bare));
    }
    return written;
}

PictureSet StagedPackage::LoadPictures(const std::string& name) const {
    // A missing entry gives an empty set, not an error as in ReadEntry.
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    return bytes ? DecodePictureSet(*bytes, name) : PictureSet{};
}

WaveSet StagedPackage::LoadWaves(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    return bytes ? DecodeWaveSet(*bytes, name) : WaveSet{};
}

Lines StagedPackage::LoadStrings(const std::string& name) const {
    std::optional<std::vector<uint8_t>> bytes = OpenEntry(name);
    if (!bytes) return {};
    return SplitLines(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

void StagedPackage::Drop(std::map<std::string, Change>::iterator it) {
    // Only kBytes changes own a file in the store. Errors while removing it are ignored.
    if (it->second.kind == Change::Kind::kBytes) {
        std::error_code ec;
        fs::remove(store_ / it->second.blob, ec);
    }
    changes_.erase(it);
}

StagedPackage::Change StagedPackage::Take(const std::string& name) {
    auto it = changes_.find(name);
    // With no change, the name's content is the file's own entry, given as a kFromFile change
    // pointing at itself.
    if (it == changes_.end()) {
        Change change;
        change.kind = Change::Kind::kFromFile;
        change.source = name;
        return change;
    }
    Change change = std::move(it->second);
    // Erased without Drop, so the blob file stays on disk and now belongs to the returned change.
    changes_.erase(it);  // the blob, if any, goes with the change
    return change;
}

void StagedPackage::Set(const std::string& name, Change change) {
    auto it = changes_.find(name);
    if (it != changes_.end()) {
        // A name already changed keeps its order, so rewriting it does not move it among the added
        // entries. A name changed for the first time takes the next counter value. Drop removes
        // the old blob.
        if (change.kind != Change::Kind::kDeleted) change.order = it->second.order;
        Drop(it);
    } else {
        change.order = next_++;
    }
    // Two results are no change at all and are not stored: a name pointing back at its own file
    // entry, and a deletion of a name the file lacks. E.g. saving bytes equal to the file's entry
    // after replacing it leaves neither the replacement nor its blob.
    const bool unchanged = change.kind == Change::Kind::kFromFile && change.source == name;
    const bool gone = change.kind == Change::Kind::kDeleted && !file_.HasEntry(name);
    if (!unchanged && !gone) changes_[name] = std::move(change);
}

void StagedPackage::SaveBytes(std::span<const uint8_t> bytes, const std::string& name) {
    std::optional<std::vector<uint8_t>> infile = file_.OpenEntry(name);
    // Bytes identical to the file's entry become a self-pointing kFromFile, which Set turns into
    // no change.
    if (infile && std::equal(infile->begin(), infile->end(), bytes.begin(), bytes.end())) {
        Change same;
        same.kind = Change::Kind::kFromFile;
        same.source = name;
        Set(name, std::move(same));
    } else {
        Change change;
        change.kind = Change::Kind::kBytes;
        // Blob names share the counter with `order`. next_ is written in the list and restored by
        // Reopen, so no two blobs of one store get the same name.
        change.blob = "entry" + std::to_string(next_++) + ".bin";
        WriteFileAtomically(store_ / change.blob, bytes);
        Set(name, std::move(change));
    }
    WriteList();
}

void StagedPackage::SaveEntries(
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries) {
    for (const auto& [name, bytes] : entries) SaveBytes(bytes, name);
}

void StagedPackage::SavePictures(const PictureSet& set, const std::string& name) {
    SaveBytes(EncodePictureSet(set), name);
}

void StagedPackage::SaveWaves(const WaveSet& set, const std::string& name) {
    SaveBytes(EncodeWaveSet(set), name);
}

void StagedPackage::DeleteEntriesNamed(const std::vector<std::string>& names) {
    // Names already absent are skipped, and Set forgets a deletion of a name the file never held.
    for (const std::string& name : names)
        if (HasEntry(name)) Set(name, Change{});
    WriteList();
}

void StagedPackage::RenameEntry(const std::string& oldname, const std::string& newname) {
    if (oldname == newname) return;
    std::vector<std::pair<std::string, std::string>> moves;
    // With both names ending in '\', every current entry under the old prefix moves, e.g.
    // "rooms\a\" to "rooms\b\" moves "rooms\a\x" to "rooms\b\x".
    if (oldname.ends_with('\\') && newname.ends_with('\\')) {
        for (const std::string& name : EntryNames())
            if (name.starts_with(oldname))
                moves.emplace_back(name, newname + name.substr(oldname.size()));
    } else {
        if (!HasEntry(oldname))
            throw FormatError(oldname + ": no such entry in " + path().string());
        moves.emplace_back(oldname, newname);
    }
    std::vector<Change> contents;
    // All contents are taken before any new name is set, so each move carries the content its old
    // name had at the start.
    for (const auto& move : moves) contents.push_back(Take(move.first));
    for (const auto& move : moves)
        if (file_.HasEntry(move.first)) changes_[move.first] = Change{};
    // Renaming b back to a after a->b: Take(b) gives "file a". Set(a, file a) drops a's deletion
    // marker and stores nothing, since a points at itself.
    for (std::size_t i = 0; i < moves.size(); ++i) Set(moves[i].second, std::move(contents[i]));
    WriteList();
}

void StagedPackage::WriteInto(PackageEdit& edit) const {
    std::vector<std::string> file = file_.EntryNames();
    const std::set<std::string> infile(file.begin(), file.end());
    const std::map<std::string, std::string> moved = RenamedInPlace(infile);
    std::set<std::string> renamed;
    // Renames go first so the edit moves those entries where they stand. Their new names are
    // skipped below.
    for (const auto& [from, to] : moved) {
        edit.RenameEntry(from, to);
        renamed.insert(to);
    }
    std::vector<std::string> deleted;
    std::vector<std::pair<uint64_t, std::string>> added;
    for (const auto& [name, change] : changes_) {
        if (renamed.contains(name)) continue;
        if (change.kind == Change::Kind::kDeleted)
            deleted.push_back(name);
        else if (infile.contains(name))
            edit.SaveBytes(*BytesOf(change), name);  // in its place
        else
            added.emplace_back(change.order, name);
    }
    // Deletions go in one call, after the in-place replacements. Added entries follow in the order
    // in which their names were first changed.
    if (!deleted.empty()) edit.DeleteEntriesNamed(deleted);
    std::sort(added.begin(), added.end());
    for (const auto& [order, name] : added) edit.SaveBytes(*BytesOf(changes_.at(name)), name);
}

void StagedPackage::Saved() {
    while (!changes_.empty()) Drop(changes_.begin());
    WriteList();
}

void StagedPackage::WriteList() const {
    // The list is rewritten whole and replaced atomically, so Reopen sees either the old list or
    // the new one.
    std::string text = "next " + std::to_string(next_) + "\n";
    for (const auto& [name, change] : changes_) {
        switch (change.kind) {
            case Change::Kind::kDeleted:
                text += "deleted " + Hex(name) + "\n";
                break;
            case Change::Kind::kBytes:
                text += "bytes " + Hex(name) + " " + change.blob + " " +
                        std::to_string(change.order) + "\n";
                break;
            case Change::Kind::kFromFile:
                text += "file " + Hex(name) + " " + Hex(change.source) + " " +
                        std::to_string(change.order) + "\n";
                break;
        }
    }
    WriteFileAtomically(store_ / kListFile,
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace ondrel::editor
