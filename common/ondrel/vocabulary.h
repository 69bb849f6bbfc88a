#pragma once

// The script vocabulary: event words, the command catalogue and the placeholder words, with the
// line of text by which scripts are listed.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ondrel/records.h"

namespace ondrel {

namespace words {
inline constexpr std::string_view kSelf = "<self>";
inline constexpr std::string_view kActual = "<actual>";
inline constexpr std::string_view kNone = "<none>";
inline constexpr std::string_view kNoChange = "<nochange>";
inline constexpr std::string_view kLeft = "<left>";
inline constexpr std::string_view kRight = "<right>";
inline constexpr std::string_view kUp = "<up>";
inline constexpr std::string_view kDown = "<down>";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";
}  // namespace words

// Any value other than "true" counts as false.
inline bool IsTrueWord(std::string_view value) {
    return value == words::kTrue;
}

using EventText = std::string (*)(const teventrec&);
using ActionText = std::string (*)(const tactionrec&);

struct EventWord {
    std::string_view word;
    int icon;            // index in the editor's event images; -1 for events only the engine makes
    bool byeditor;       // the editor creates such events
    EventText listtext;  // nullptr: the event gets no line
};

struct CommandInfo {
    int page;  // editing page of the script editor
    std::string_view command;
    int icon;  // index in the editor's action images
    ActionText listtext;
    tactionrec defaults;  // what the editor's add button writes (command filled in)
};

std::span<const EventWord> EventWords();
std::span<const CommandInfo> CommandCatalogue();

// nullptr when the word is not in the table.
const EventWord* FindEventWord(std::string_view word);
const CommandInfo* FindCommand(std::string_view command);

// The key names of "onkey" events, by number 0..2.
std::string_view KeyName(int number);

// The line that lists the event or action; nullopt for an empty slot or a word that gets no line
// (engine-only events, commands outside the catalogue).
std::optional<std::string> EventListText(const teventrec& event);
std::optional<std::string> ActionListText(const tactionrec& action);

}  // namespace ondrel
