#pragma once

// What the writer's own libzip sources answer alike: a stored entry of `size` bytes, read from
// `at`, which may be sought so libzip can read it again to store an entry that does not shrink.

#include <zip.h>

#include <ctime>

namespace ondrel {

// Answers STAT, SEEK, TELL, ERROR and SUPPORTS; any other command is refused as unsupported.
zip_int64_t AnswerSourceCommand(zip_source_cmd_t cmd, void* data, zip_uint64_t len,
                                zip_uint64_t size, zip_uint64_t& at, time_t mtime,
                                zip_error_t& error);

}  // namespace ondrel
