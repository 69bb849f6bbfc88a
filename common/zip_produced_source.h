#pragma once

// The bytes of an entry made only when libzip comes to write it, into the one buffer the writer
// shares among such entries, so that a pack of many large files holds one of them at a time.

#include <zip.h>

#include <ctime>
#include <exception>

#include "zip_archive.h"

namespace ondrel {

class ZipWriter::ProducedSource {
  public:
    ProducedSource(EntryProducer produce, ZipWriter& writer);
    ~ProducedSource() { zip_error_fini(&error_); }
    ProducedSource(const ProducedSource&) = delete;
    ProducedSource& operator=(const ProducedSource&) = delete;

    // A libzip source reading from this one, which must outlive it; nullptr when libzip refuses.
    zip_source_t* Open(zip_t* zip);
    // What `produce` threw, else null.
    const std::exception_ptr& failure() const { return failure_; }

  private:
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd);
    // Makes the bytes unless the shared buffer holds them already; false when `produce` threw.
    bool Produce();

    EntryProducer produce_;
    ZipWriter& writer_;
    std::exception_ptr failure_;
    zip_uint64_t at_ = 0;
    time_t mtime_;
    zip_error_t error_;
};

}  // namespace ondrel
