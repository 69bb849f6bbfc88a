#pragma once

// The music window's rules that need no widget.

#include <cstdint>
#include <string>

#include "ondrel/records.h"
#include "window_kit/form_edits.h"

namespace ondrel::editor {

// A play position as minutes ":" seconds, each at least two digits: 125000 ms reads "02:05",
// 6000000 ms "100:00".
std::string MusicTime(int64_t milliseconds);

// Where a music entry's file lives in the working folder: "music/" + file name.
std::string MusicFilePath(const std::string& workfolder, const std::string& filename);

// What OK stores: the name ("Browse" stores the file at once).
struct MusicForm {
    std::string name;
    bool operator==(const MusicForm&) const = default;
};

template <>
struct FormFields<MusicForm> {
    static constexpr auto members = std::tuple{&MusicForm::name};
};

inline MusicForm MusicFormOf(const tmusicrec& record) {
    return {record.name};
}
inline tmusicrec StoreMusicForm(tmusicrec record, const MusicForm& form) {
    record.name = form.name;
    return record;
}

}  // namespace ondrel::editor
