/*
 * Answers the libzip source commands that the writer's sources share, describing an unencrypted
 * stored entry of `size` bytes and keeping the read position in the caller's `at`. SUPPORTS also
 * lists OPEN, READ, CLOSE and FREE, which this function refuses, so a caller answers those itself
 * and hands the rest here with the same `at` and `error` each time.
 */
#include "zip_source_commands.h"

namespace ondrel {

zip_int64_t AnswerSourceCommand(zip_source_cmd_t cmd, void* data, zip_uint64_t len,
                                zip_uint64_t size, zip_uint64_t& at, time_t mtime,
                                zip_error_t& error) {
    switch (cmd) {
        case ZIP_SOURCE_STAT: {
            // Null, with `error` set, when `len` is too small for a zip_stat_t.
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &error);
            if (st == nullptr) return -1;
            zip_stat_init(st);
            st->size = size;
            st->mtime = mtime;
            st->comp_method = ZIP_CM_STORE;
            st->encryption_method = ZIP_EM_NONE;
            // zip_stat_init cleared the flags, so only these four fields are reported as known.
            st->valid |=
                ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(*st);
        }
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to = zip_source_seek_compute_offset(at, size, data, len, &error);
            // A negative result means the request was invalid, and `at` is left unchanged.
            if (to < 0) return -1;
            at = static_cast<zip_uint64_t>(to);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(at);
        case ZIP_SOURCE_ERROR:
            // Copies the kept error into libzip's buffer.
            return zip_error_to_data(&error, data, len);
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_SUPPORTS, -1);
        default:
            zip_error_set(&error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace ondrel
