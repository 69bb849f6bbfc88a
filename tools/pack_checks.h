#pragma once

// The values pack refuses because the player would: a window size it cannot open, a picture that
// is no PNG or too big to decode, a name or text of the language file holding a double quote, a
// line end or NUL. Each throws FormatError naming the file, the slot or item, and the field.

#include <cstdint>
#include <filesystem>
#include <span>

#include "ondrel/picture_set.h"
#include "record_text.h"

namespace ondrel::tool {

// `bytes` as RecordFileFromJson built them from the JSON file `file`, or the part of them from
// slot `first` on.
void CheckRecordValues(const RecordFile& record, std::span<const uint8_t> bytes,
                       const std::filesystem::path& file, std::size_t first = 0);

// `set` as ReadPictureFolder read it from `list`, its pictures.json.
void CheckPictureValues(const PictureSet& set, const std::filesystem::path& list);

}  // namespace ondrel::tool
