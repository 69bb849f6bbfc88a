#include "project/project.h"

#include "ondrel/record_codec.h"

namespace ondrel::editor {

namespace {

// FNV-1a over a sequence of byte runs; a length goes in before each run so that runs cannot blur.
class Digest {
  public:
    void add(std::span<const uint8_t> bytes) {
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

// The table's stored form, one record at a time rather than a whole objects.dat in memory.
template <class R>
void AddTable(Digest& digest, const std::vector<R>& slots) {
    std::vector<uint8_t> record(kRecordSize<R>);
    for (const auto& slot : slots) {
        if (SlotIsEmpty(slot)) continue;
        EncodeRecord(slot, std::span<uint8_t>(record));
        digest.add(record);
    }
    digest.add(std::string("end of table"));
}

}  // namespace

uint64_t ContentDigest(const Project& project) {
    Digest digest;
    AddTable(digest, project.objects);
    AddTable(digest, project.rooms);
    AddTable(digest, project.cursors);
    AddTable(digest, project.musics);
    digest.add(EncodeRecord(project.inventory));
    digest.add(EncodeRecord(project.prefs));
    for (const auto& line : project.languages) digest.add(line);
    digest.add(EncodeWaveSet(project.sounds));
    return digest.value();
}

bool Project::HasUnsavedChanges() const {
    return IsOpen() && (package->HasChanges() || ContentDigest(*this) != saveddigest_);
}

void Project::MarkSaved() {
    saveddigest_ = ContentDigest(*this);
}

}  // namespace ondrel::editor
