/*
 * Holds the fixed vocabulary of event words and action commands, each with a function that builds
 * its list text. The event words sit in a constant array. The commands sit in a catalogue built on
 * first use, where Entry pairs each command with its page, icon, list-text function and a default
 * tactionrec filled from Slots. FindEventWord and FindCommand search by exact name. EventListText
 * and ActionListText build on them and return nullopt for unknown names or words without list
 * text.
 */
#include "ondrel/vocabulary.h"

#include <array>
#include <vector>

namespace ondrel {

namespace {

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// "Integer 0".."Integer 4" for the number variables, "String 5".."String 9" for the texts.
std::string VariableName(int number) {
    // Any number of 5 or more gives "String", and anything lower gives "Integer", so -1 gives
    // "Integer -1".
    return (number < 5 ? "Integer " : "String ") + std::to_string(number);
}

// The words marked kNoIcon also have no list-text function, so EventListText returns nullopt for
// them.
constexpr int kNoIcon = -1;

const std::array<EventWord, 18> kEventWords = {{
    {"onclick", 0, true, [](const teventrec&) -> std::string { return "On click"; }},
    {"onusewith", 1, true, [](const teventrec& e) { return "On use with " + Quoted(e.str1); }},
    {"oncreate", 3, false, [](const teventrec&) -> std::string { return "On create"; }},
    {"onroomenter", 6, true, [](const teventrec&) -> std::string { return "On room enter"; }},
    {"custom1", 7, true, [](const teventrec&) -> std::string { return "Custom event 1"; }},
    {"custom2", 8, true, [](const teventrec&) -> std::string { return "Custom event 2"; }},
    {"custom3", 9, true, [](const teventrec&) -> std::string { return "Custom event 3"; }},
    {"transmute", 10, true, [](const teventrec& e) { return "Transform using " + Quoted(e.str1); }},
    {"onmouseleave", 11, true, [](const teventrec&) -> std::string { return "On mouse leave"; }},
    {"onmouseenter", 12, true, [](const teventrec&) -> std::string { return "On mouse enter"; }},
    {"ontimer", 13, true,
     [](const teventrec& e) {
         // For example, num1 2 and num2 500 give "On timer 2 (500 ms)".
         return "On timer " + std::to_string(e.num1) + " (" + std::to_string(e.num2) + " ms)";
     }},
    {"onkey", 14, true, [](const teventrec& e) { return "On key " + Quoted(KeyName(e.num1)); }},
    {"onpickup", kNoIcon, false, nullptr},
    {"onzone", kNoIcon, false, nullptr},
    {"onfloor", kNoIcon, false, nullptr},
    {"onpath", kNoIcon, false, nullptr},
    {"wrongsubjmsg", kNoIcon, false, nullptr},
    {"ondebugmode", kNoIcon, false, nullptr},
}};

// Default slot values for a command's action. Strings start empty and numbers start at 0, and
// designated initializers let each entry set only the slots it needs.
struct Slots {
    const char* s1 = "";
    const char* s2 = "";
    const char* s3 = "";
    const char* s4 = "";
    int n1 = 0, n2 = 0, n3 = 0, n4 = 0;
};

// The number slots are narrowed to int16_t to fit tactionrec.
CommandInfo Entry(int page, const char* command, int icon, ActionText text, Slots s = {}) {
    tactionrec a;
    a.command = command;
    a.str1 = s.s1;
    a.str2 = s.s2;
    a.str3 = s.s3;
    a.str4 = s.s4;
    a.num1 = static_cast<int16_t>(s.n1);
    a.num2 = static_cast<int16_t>(s.n2);
    a.num3 = static_cast<int16_t>(s.n3);
    a.num4 = static_cast<int16_t>(s.n4);
    return {page, command, icon, text, a};
}

// A list text that does not depend on the action's slots.
template <const char* Text>
std::string Fixed(const tactionrec&) {
    return Text;
}

// A string literal cannot be a template argument, so each fixed text becomes a named constexpr
// array that Fixed can take.
#define FIXED(name, text) constexpr char name[] = text;
FIXED(kDeleteEvent, "Delete event")
FIXED(kShowHint, "Show hint")
FIXED(kChangeRoom, "Change room")
FIXED(kPlayAnim, "Play animation")
FIXED(kWalkTo, "Walk to")
FIXED(kCallEvent, "Call event")
FIXED(kChangeBg, "Change background")
FIXED(kBegin, "Start of block")
FIXED(kEnd, "End of block")
FIXED(kNewGame, "Start new game")
FIXED(kExitGame, "Exit game")
FIXED(kDelHolding, "Remove holding subject")
FIXED(kFadeOut, "Fade screen out")
FIXED(kFadeIn, "Fade screen in")
FIXED(kChangeCur, "Change object cursor")
FIXED(kIfInvSubj, "If subject is in inventory")
FIXED(kSaveLastGs, "Save last game screen")
FIXED(kSetSlotSpr, "Set slot sprite")
FIXED(kBackToGame, "Back to game")
FIXED(kFreez, "Freez game")
FIXED(kUnfreez, "Unfreez game")
FIXED(kIfProgress, "If game in progress")
FIXED(kClearInProgress, "Clear in progress game")
FIXED(kStopChar, "Stop character")
#undef FIXED

using A = const tactionrec&;

// Built once on the first call and kept for the rest of the program. Pointers from FindCommand and
// the span from CommandCatalogue therefore stay valid. Pages 12 and 22 have no entry.
const std::vector<CommandInfo>& Catalogue() {
    static const std::vector<CommandInfo> catalogue = {
        Entry(0, "addobj", 0, [](A a) { return "Add object " + Quoted(a.str1); },
              {.s1 = "<none>", .s2 = "<actual>", .s3 = "false", .s4 = "room"}),
        Entry(1, "deleteobj", 1, [](A a) { return "Delete object " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "<actual>"}),
        Entry(2, "changeobj", 2,
              [](A a) { return "Change object " + Quoted(a.str1) + " into " + Quoted(a.str3); },
              {.s1 = "<self>", .s2 = "<actual>", .s3 = "<none>"}),
        Entry(3, "changespr", 3, [](A a) { return "Change sprite of " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "<self>", .s3 = "<actual>", .s4 = "<none>"}),
        Entry(4, "changexy", 4, [](A a) { return "Change position of " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "<actual>", .s3 = "false"}),
        Entry(5, "deleteevent", 5, Fixed<kDeleteEvent>, {.s1 = "<self>", .s2 = "<actual>"}),
        Entry(6, "playsnd", 6, [](A a) { return "Play sound " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "<none>"}),
        Entry(7, "showhint", 7, Fixed<kShowHint>, {.s1 = "<self>"}),
        Entry(8, "changeroom", 8, Fixed<kChangeRoom>),
        Entry(9, "playanim", 9, Fixed<kPlayAnim>,
              {.s1 = "<self>", .s2 = "<self>", .s3 = "", .s4 = "true", .n1 = 100, .n2 = 1}),
        Entry(10, "walkto", 10, Fixed<kWalkTo>,
              {.s1 = "<self>",
               .s2 = "<actual>",
               .s3 = "room",
               .s4 = "<nochange>",
               .n1 = 16,
               .n2 = 16,
               .n3 = 1}),
        Entry(11, "callevent", 13, Fixed<kCallEvent>),
        Entry(13, "changebg", 14, Fixed<kChangeBg>),
        Entry(14, "changevar", 15,
              [](A a) {
                  // For example, num1 3 and text "7" give Set variable "Integer 3" to "7".
                  return "Set variable " + Quoted(VariableName(a.num1)) + " to " + Quoted(a.text);
              },
              {.s1 = "<self>", .s2 = "<actual>", .s3 = "false"}),
        Entry(15, "sleep", 16, [](A a) { return "Sleep for " + std::to_string(a.num1) + " ms"; }),
        Entry(16, "setinactive", 17,
              [](A a) { return "Set object " + Quoted(a.str1) + " as inactive"; },
              {.s1 = "<self>", .s2 = "<actual>"}),
        Entry(17, "startdialog", 18, [](A a) { return "Start dialog with " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "<none>"}),
        Entry(18, "ifvar", 20,
              [](A a) {
                  return "If variable " + Quoted(VariableName(a.num1)) + " has a value " +
                         Quoted(a.text);
              },
              {.s1 = "<self>", .s2 = "<actual>"}),
        Entry(19, "ifdlgresult", 19,
              [](A a) { return "If dialog result is " + Quoted(std::to_string(a.num1)); }),
        Entry(20, "begin", 11, Fixed<kBegin>),
        Entry(21, "end", 12, Fixed<kEnd>),
        Entry(23, "newgame", 21, Fixed<kNewGame>),
        Entry(24, "savegame", 22, [](A a) { return "Save game to slot" + std::to_string(a.num1); }),
        Entry(25, "loadgame", 23,
              [](A a) { return "Load game from slot" + std::to_string(a.num1); }),
        Entry(26, "exitgame", 24, Fixed<kExitGame>),
        Entry(27, "setlanguage", 25, [](A a) { return "Set language #" + std::to_string(a.num1); }),
        Entry(28, "delholdingsubj", 26, Fixed<kDelHolding>),
        Entry(29, "fadeout", 27, Fixed<kFadeOut>),
        Entry(30, "fadein", 28, Fixed<kFadeIn>),
        Entry(31, "changecur", 29, Fixed<kChangeCur>, {.s1 = "<self>", .s2 = "<actual>"}),
        Entry(32, "ifinvsubj", 30, Fixed<kIfInvSubj>),
        Entry(33, "savelastgs", 31, Fixed<kSaveLastGs>, {.n1 = 128, .n2 = 96}),
        Entry(34, "setslotspr", 32, Fixed<kSetSlotSpr>, {.s1 = "<self>"}),
        Entry(35, "backtogame", 33, Fixed<kBackToGame>),
        Entry(36, "freezgame", 34, Fixed<kFreez>),
        Entry(37, "unfreezgame", 35, Fixed<kUnfreez>),
        Entry(38, "sethp", 36, [](A a) { return "Set HP to " + std::to_string(a.num1); },
              {.s1 = "false", .n1 = 100}),
        Entry(39, "ifhp", 37, [](A a) { return "If HP has a value " + std::to_string(a.num1); },
              {.n1 = 100}),
        Entry(40, "ifprogress", 38, Fixed<kIfProgress>, {.n1 = 100}),
        Entry(41, "changedepth", 39, [](A a) { return "Change depth of " + Quoted(a.str1); },
              {.s1 = "<self>", .s2 = "", .n1 = 0, .n2 = 1, .n3 = -1, .n4 = 1}),
        Entry(42, "changemusic", 40, [](A a) { return "Change music in " + Quoted(a.str1); },
              {.s1 = "<actual>"}),
        Entry(43, "clearinprogress", 41, Fixed<kClearInProgress>),
        Entry(44, "setcharspr", 42, [](A a) { return "Set sprite of " + Quoted(a.str1); },
              {.s1 = "<none>", .s2 = "<actual>", .s3 = "<left>"}),
        Entry(45, "stopchar", 43, Fixed<kStopChar>),
    };
    return catalogue;
}

}  // namespace

// The span views the static array, so it stays valid.
std::span<const EventWord> EventWords() {
    return kEventWords;
}

std::span<const CommandInfo> CommandCatalogue() {
    return Catalogue();
}

// Walks all 18 words in order and compares them exactly, so case matters.
const EventWord* FindEventWord(std::string_view word) {
    for (const auto& e : kEventWords)
        if (e.word == word) return &e;
    return nullptr;
}

const CommandInfo* FindCommand(std::string_view command) {
    for (const auto& c : Catalogue())
        if (c.command == command) return &c;
    return nullptr;
}

std::string_view KeyName(int number) {
    static constexpr std::array<std::string_view, 3> names = {"Space", "Enter", "Escape"};
    // For example, 1 gives "Enter". Anything outside 0 to 2 gives an empty view, so an onkey event
    // with num1 5 reads On key "".
    return number >= 0 && number < 3 ? names[number] : std::string_view{};
}

std::optional<std::string> EventListText(const teventrec& event) {
    const EventWord* w = FindEventWord(event.event);
    // Returns nothing both for a word that is unknown and for a word with no list text.
    if (w == nullptr || w->listtext == nullptr) return std::nullopt;
    return w->listtext(event);
}

std::optional<std::string> ActionListText(const tactionrec& action) {
    const CommandInfo* c = FindCommand(action.command);
    // Every catalogue entry has a list-text function, so only an unknown command gives nullopt.
    if (c == nullptr) return std::nullopt;
    return c->listtext(action);
}

}  // namespace ondrel
