/*
 * Builds a note for a file longer than one record. For example, size 120 with record 100 says the
 * 20 bytes after the record are not read. When size is at most record, the note is empty.
 */
#include "ondrel/unread_records.h"

namespace ondrel {

std::string UnreadRecordsNote(std::size_t size, std::size_t record, const std::string& file) {
    if (size <= record) return {};
    return file + ": " + std::to_string(size) + " bytes; only the first " + std::to_string(record) +
           "-byte record is read, the " + std::to_string(size - record) + " bytes after it are not";
}

}  // namespace ondrel
