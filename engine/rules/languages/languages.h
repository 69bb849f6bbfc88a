#pragma once

// Texts shown to the player, translated through the lines of languages.txt.

#include <string>

#include "state/engine_state.h"

namespace ondrel::engine {

// The text in language `langindex`; the text itself for language 0 and for a text that no line
// holds. A line without that language yields an empty text.
std::string Translate(const EngineState& s, const std::string& text);

// Switches the language and re-translates zone captions, instance hints and cell names.
void SetLanguage(EngineState& s, int language);

}  // namespace ondrel::engine
