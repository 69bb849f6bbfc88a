#include "zip_produced_source.h"

#include <algorithm>
#include <cstring>

#include "zip_source_commands.h"

namespace ondrel {

ZipWriter::ProducedSource::ProducedSource(EntryProducer produce, ZipWriter& writer)
    : produce_(std::move(produce)), writer_(writer), mtime_(std::time(nullptr)) {
    zip_error_init(&error_);
}

zip_source_t* ZipWriter::ProducedSource::Open(zip_t* zip) {
    return zip_source_function(zip, &ProducedSource::Callback, this);
}

// libzip asks for the size just before it opens an entry and once more after closing it, so the
// bytes stay in the buffer until the next entry's are made. Were it to ask out of turn, the
// entry would be made again: right, only slower.
bool ZipWriter::ProducedSource::Produce() {
    if (writer_.produced_by_ == this) return true;
    writer_.produced_by_ = nullptr;
    writer_.produced_.clear();
    try {
        produce_(writer_.produced_);
    } catch (...) {
        failure_ = std::current_exception();
        zip_error_set(&error_, ZIP_ER_READ, 0);
        return false;
    }
    writer_.produced_by_ = this;
    return true;
}

zip_int64_t ZipWriter::ProducedSource::Callback(void* self, void* data, zip_uint64_t len,
                                                zip_source_cmd_t cmd) {
    ProducedSource& s = *static_cast<ProducedSource*>(self);
    const std::vector<uint8_t>& bytes = s.writer_.produced_;
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            if (!s.Produce()) return -1;
            s.at_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            if (!s.Produce()) return -1;
            const zip_uint64_t n = std::min<zip_uint64_t>(len, bytes.size() - s.at_);
            std::memcpy(data, bytes.data() + s.at_, n);
            s.at_ += n;
            return static_cast<zip_int64_t>(n);
        }
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:  // the writer owns this object
            return 0;
        default:
            // The size and a seek need the bytes made.
            if ((cmd == ZIP_SOURCE_STAT || cmd == ZIP_SOURCE_SEEK) && !s.Produce()) return -1;
            return AnswerSourceCommand(cmd, data, len, bytes.size(), s.at_, s.mtime_, s.error_);
    }
}

}  // namespace ondrel
