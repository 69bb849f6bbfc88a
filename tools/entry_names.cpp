/*
 * Checks entry names against the folder layout that unpack produces. EntryPlaces keeps two sets:
 * the relative paths claimed as files, and every folder above them. Add refuses a name whose path
 * an earlier entry already claims, or that needs as a folder a path another entry holds as a file,
 * or the reverse. CheckEntryNames runs every name of a package through one EntryPlaces.
 * CheckAddedEntryName first checks the new name's own form, then loads the present names, skipping
 * the replaced one and any that fail on their own, and adds the new name last.
 */
#include "entry_names.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include "ondrel/atomic_file.h"
#include "ondrel/errors.h"
#include "record_text.h"
#include "text_files.h"
#include "unpack.h"

namespace ondrel::tool {

namespace fs = std::filesystem;

void EntryPlaces::Add(const std::string& entry) {
    const RecordFile* record = RecordFileOfEntry(entry);
    // Record files take the path of their text form; any other entry takes the path EntryPath
    // gives.
    const fs::path rel = record ? fs::path(record->text) : EntryPath(entry);
    // An ordinary entry may not land on the entry list or on the text name of a record file,
    // because unpack writes those paths itself.
    if (!record && (rel == kEntryList || RecordFileOfText(rel.string())))
        throw FormatError(entry + ": the name is kept for the files unpack writes");
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        const std::string name = part->string();
        if (name.starts_with("."))
            throw FormatError(entry + ": a name starting with a dot, which pack leaves out");
        // The last part may be written as a file, beside its temporary name; folders are made
        // under their own names.
        const std::size_t limit =
            std::next(part) == rel.end() ? kMaxTargetNameBytes : kMaxNameBytes;
        if (name.size() > limit)
            throw FormatError(entry + ": a name of " + std::to_string(name.size()) +
                              " bytes, longer than a file name may be here (" +
                              std::to_string(limit) + ")");
    }
    // Every folder above the path is checked. For example, once "a" is added as a file, a later
    // "a\b" needs "a" as a folder and is refused.
    for (fs::path up = rel.parent_path(); !up.empty(); up = up.parent_path()) {
        if (IsPictureSetName(up.filename().string()) || IsWaveSetName(up.filename().string()))
            throw FormatError(entry + ": lies inside a folder named like a picture or wave set");
        if (files_.contains(up))
            throw FormatError(entry + ": needs " + up.string() +
                              " as a folder, which another entry is");
    }
    // The reverse case: once "a\b" is added, "a" is in folders_, so a later entry "a" is refused.
    if (folders_.contains(rel)) throw FormatError(entry + ": is a folder of another entry as well");
    if (files_.contains(rel)) throw FormatError(entry + ": written twice as " + rel.string());
    // Both sets change only after every check has passed, so an Add that throws leaves the places
    // as they were. CheckAddedEntryName relies on this when it swallows errors.
    files_.insert(rel);
    for (fs::path up = rel.parent_path(); !up.empty(); up = up.parent_path()) folders_.insert(up);
}

void CheckEntryNames(const std::vector<std::string>& entries) {
    EntryPlaces places;
    for (const std::string& entry : entries) places.Add(entry);
}

void CheckAddedEntryName(const std::vector<std::string>& present, const std::string& entry) {
    if (entry.empty()) throw FormatError("an empty entry name");
    if (std::any_of(entry.begin(), entry.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); })) {
        std::string shown;  // on one line, as the listing could not show it
        for (char c : entry) {
            char escaped[8];
            // Each control byte is shown as \x and two hex digits, so a tab appears as \x09. That
            // takes five bytes with the NUL, within the buffer of 8.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += std::iscntrl(static_cast<unsigned char>(c)) ? escaped : std::string(1, c);
        }
        throw FormatError(shown +
                          ": a control character (a line break, tab or NUL) in an entry "
                          "name, which a listing of one name a line cannot show");
    }
    if (entry.find('/') != std::string::npos)
        throw FormatError(entry + ": a '/' in an entry name; folder and file are parted by '\\'");
    // A letter followed by ':' is taken as a drive, so "C:games" is refused.
    if (entry.size() >= 2 && std::isalpha(static_cast<unsigned char>(entry[0])) && entry[1] == ':')
        throw FormatError(entry + ": an entry name is stored without a drive");
    EntryPlaces places;
    for (const std::string& name : present) {
        // Skipping the name being replaced keeps it from clashing with itself as "written twice".
        if (name == entry) continue;  // replaced
        try {
            places.Add(name);
        } catch (const FormatError&) {
            // unpack refuses the package for that entry already; the new name is not to blame
        }
    }
    // The new name goes in after all present names, so any clash is reported against it.
    places.Add(entry);
}

}  // namespace ondrel::tool
