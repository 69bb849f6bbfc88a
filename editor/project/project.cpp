/*
 * Detects unsaved changes by hashing the project's encoded content. ContentDigest feeds every
 * table, both records, each language line and the sound set through a 64-bit FNV-1a hash.
 * MarkSaved stores that digest, and HasUnsavedChanges compares the current digest against it. A
 * change that is undone back to the same bytes does not count as unsaved.
 */
#include "project/project.h"

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace {

// FNV-1a over a sequence of byte runs; a length goes in before each run so that runs cannot blur.
class Digest {
  public:
    void add(std::span<const uint8_t> bytes) {
        // Prefixing each run with its 8-byte length keeps "ab" then "c" distinct from "a" then
        // "bc".
        addlength(bytes.size());
        for (uint8_t b : bytes) mix(b);
    }
    void add(const std::string& text) {
        add(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    uint64_t value() const { return hash_; }

  private:
    void addlength(std::size_t n) {
        for (int i = 0; i < 8; ++i) mix(static_cast<uint8_t>(n >> (8 * i)));
    }
    void mix(uint8_t b) {
        hash_ ^= b;
        hash_ *= 0x100000001b3ULL;
    }
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

uint64_t ContentDigest(const Project& project) {
    Digest digest;
    digest.add(WriteTable(project.objects));
    digest.add(WriteTable(project.rooms));
    digest.add(WriteTable(project.cursors));
    digest.add(WriteTable(project.musics));
    digest.add(EncodeRecord(project.inventory));
    digest.add(EncodeRecord(project.prefs));
    for (const auto& line : project.languages) digest.add(line);
    digest.add(EncodeWaveSet(project.sounds));
    return digest.value();
}

bool Project::HasUnsavedChanges() const {
    // A closed project never reports unsaved changes.
    return IsOpen() && ContentDigest(*this) != saveddigest_;
}

void Project::MarkSaved() {
    saveddigest_ = ContentDigest(*this);
}

}  // namespace ondrel::editor
