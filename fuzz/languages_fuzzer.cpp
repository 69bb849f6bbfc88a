// The language lines as the player reads them: the first byte picks the language, the text to
// translate runs to a NUL byte, and the rest is languages.txt. The player translates zone
// captions, hints and cell names through the same lines when the language changes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rules/languages/languages.h"

namespace {

// A translation is the text itself, or part of one line of the file.
void CheckTranslation(const ondrel::Lines& lines, const std::string& text,
                      const std::string& translated) {
    if (translated == text || translated.empty()) return;
    for (const std::string& line : lines)
        if (line.find(translated) != std::string::npos) return;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t cut = input.find('\0');
    if (cut == std::string_view::npos) return 0;
    const std::string text(input.substr(0, cut));

    ondrel::engine::EngineState s;
    s.languagememo = ondrel::SplitLines(input.substr(cut + 1));
    s.langindex = data[0] % 12;
    CheckTranslation(s.languagememo, text, ondrel::engine::Translate(s, text));

    ondrel::engine::troom& room = s.rooms.emplace_back();
    room.zones[0].used = true;
    room.zones[0].caption = text;
    room.objects.emplace_back().hint = text;
    s.objrecs.emplace_back().name = "cell";
    s.objrecs.back().hint = text;
    s.inv.shells[0].used = true;
    s.inv.shells[0].objname = "cell";
    ondrel::engine::SetLanguage(s, (data[0] + 1) % 12);
    CheckTranslation(s.languagememo, text, room.zones[0].showncaption);
    CheckTranslation(s.languagememo, text, room.objects[0].curhint);
    CheckTranslation(s.languagememo, text, s.cellnames[0]);
    return 0;
}
