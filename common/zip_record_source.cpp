/*
 * Serves a table entry to libzip as a callback source. Each record is encoded on demand into one
 * reused buffer of `size` bytes, and reads copy from that buffer across record boundaries. The
 * position `at_` is shared by Read and the seek and tell commands answered through
 * AnswerSourceCommand, and OPEN resets it to zero so a second pass starts again from the first
 * record. An exception thrown by the encoder is kept as "name: reason" text and reported to libzip
 * as a read error.
 */
#include "zip_record_source.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <exception>

#include "zip_source_commands.h"

namespace ondrel {

ZipWriter::RecordSource::RecordSource(std::size_t count, std::size_t size, RecordEncoder encode,
                                      std::string name)
    : count_(count),
      size_(size),
      encode_(std::move(encode)),
      name_(std::move(name)),
      record_(size),
      mtime_(std::time(nullptr)) {
    zip_error_init(&error_);
}

zip_source_t* ZipWriter::RecordSource::Open(zip_t* zip) {
    return zip_source_function(zip, &RecordSource::Callback, this);
}

zip_int64_t ZipWriter::RecordSource::Read(uint8_t* out, zip_uint64_t len) {
    const zip_uint64_t total = static_cast<zip_uint64_t>(count_) * size_;
    zip_uint64_t done = 0;
    while (done < len && at_ < total) {
        // With size 8 and at_ 19, this is record 2 at offset 3. A read of 10 copies 5 bytes from
        // record 2, then encodes record 3 for the other 5.
        const std::size_t index = static_cast<std::size_t>(at_ / size_);
        const std::size_t within = static_cast<std::size_t>(at_ % size_);
        if (index != encoded_) {
            // A record the encoder left short must not show the one before it.
            std::fill(record_.begin(), record_.end(), uint8_t{0});
            // Cleared before encoding so that a throw leaves no record counted as held, and a
            // later read encodes it again.
            encoded_ = SIZE_MAX;
            try {
                encode_(index, record_);
            } catch (const std::exception& e) {
                failure_ = name_ + ": " + e.what();
                zip_error_set(&error_, ZIP_ER_READ, 0);
                return -1;
            }
            encoded_ = index;
        }
        const std::size_t n =
            static_cast<std::size_t>(std::min<zip_uint64_t>(size_ - within, len - done));
        std::memcpy(out + done, record_.data() + within, n);
        done += n;
        at_ += n;
    }
    return static_cast<zip_int64_t>(done);
}

// Seeking is offered so libzip may read the data again, as it does to store an entry that does
// not shrink.
zip_int64_t ZipWriter::RecordSource::Callback(void* self, void* data, zip_uint64_t len,
                                              zip_source_cmd_t cmd) {
    RecordSource& s = *static_cast<RecordSource*>(self);
    const zip_uint64_t total = static_cast<zip_uint64_t>(s.count_) * s.size_;
    switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s.at_ = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return s.Read(static_cast<uint8_t*>(data), len);
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:  // the writer owns this object
            return 0;
        default:
            return AnswerSourceCommand(cmd, data, len, total, s.at_, s.mtime_, s.error_);
    }
}

}  // namespace ondrel
