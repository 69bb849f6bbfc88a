#pragma once

// The bytes of a table entry made record by record as libzip reads them.

#include <zip.h>

#include <cstdint>
#include <string>
#include <vector>

#include "zip_archive.h"

namespace ondrel {

class ZipWriter::RecordSource {
  public:
    RecordSource(std::size_t count, std::size_t size, RecordEncoder encode, std::string name);
    ~RecordSource() { zip_error_fini(&error_); }
    RecordSource(const RecordSource&) = delete;
    RecordSource& operator=(const RecordSource&) = delete;

    // A libzip source reading from this one, which must outlive it; nullptr when libzip refuses.
    zip_source_t* Open(zip_t* zip);
    // "entry: reason" once the encoder threw, else empty.
    const std::string& failure() const { return failure_; }

  private:
    static zip_int64_t Callback(void* self, void* data, zip_uint64_t len, zip_source_cmd_t cmd);
    zip_int64_t Read(uint8_t* out, zip_uint64_t len);

    std::size_t count_, size_;
    RecordEncoder encode_;
    std::string name_, failure_;
    std::vector<uint8_t> record_;  // the one record encoded last
    std::size_t encoded_ = SIZE_MAX;
    zip_uint64_t at_ = 0;
    time_t mtime_;
    zip_error_t error_;
};

}  // namespace ondrel
