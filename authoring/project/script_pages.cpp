/*
 * Describes each of the 46 script editor pages as a form: a command word and a list of controls,
 * each bound to one field of an action record or to none. LoadPage turns a stored action into one
 * value per control and StorePage turns such values back into a new action that carries the form's
 * command. Where no valid choice or event row was given, StorePage falls back on the earlier
 * action's field. Multi-line memos are kept in a single field with '#' between lines. The forms
 * are built once, on the first call to FormOfPage.
 */
#include "project/script_pages.h"

#include <array>
#include <stdexcept>

#include "ondrel/utf8.h"
#include "ondrel/vocabulary.h"

namespace ondrel::editor {

namespace {

using K = ControlKind;
using S = Slot;

// Builds a control from its fields in order. A control with slot None is shown but neither read
// nor written by LoadPage and StorePage.
PageControl C(K kind, std::string label, S slot = S::None, int source = -1,
              std::vector<ControlOption> options = {}) {
    return {kind, std::move(label), slot, source, std::move(options)};
}

// A radio group whose first button gives 0 and anything else, no choice included, 1.
PageControl FirstOrOne(std::string label, S slot, std::vector<ControlOption> options) {
    PageControl control = C(K::Radio, std::move(label), slot, -1, std::move(options));
    // With no valid option picked, StorePage writes 1 instead of the earlier number: a Start
    // dialog position left unchosen stores 1, the Center value.
    control.unchosen = 1;
    return control;
}

PageControl ObjectField(S slot = S::Str1) {
    return C(K::Object, "Object :", slot);
}
PageControl RoomField(S slot = S::Str2) {
    return C(K::Room, "Room :", slot);
}
PageControl Relative(S slot) {
    return C(K::Check, "Relative", slot);
}

// Options stored as numbers 0..9 in a number field; their words are empty because only the number
// is compared and written.
const std::vector<ControlOption> kVariables = {
    {"Integer 0", "", 0}, {"Integer 1", "", 1}, {"Integer 2", "", 2}, {"Integer 3", "", 3},
    {"Integer 4", "", 4}, {"String 0", "", 5},  {"String 1", "", 6},  {"String 2", "", 7},
    {"String 3", "", 8},  {"String 4", "", 9},
};
// Options stored by word in a string field; each word equals its label.
const std::vector<ControlOption> kFacings = {
    {"<nochange>", "<nochange>"}, {"<left>", "<left>"}, {"<right>", "<right>"}, {"<up>", "<up>"},
    {"<down>", "<down>"},
};
const std::vector<ControlOption> kStandings = {
    {"<left>", "<left>"}, {"<right>", "<right>"}, {"<up>", "<up>"}, {"<down>", "<down>"}};

// The index is the page number that PageOfCommand returns. Pages 12 and 22 have neither command
// nor controls. The unbound Object field of Walk to is not loaded or stored.
std::vector<PageForm> BuildForms() {
    std::vector<PageForm> f(kPageCount);
    f[0] = {"Add object",
            "addobj",
            {ObjectField(), RoomField(), Relative(S::Str3),
             C(K::Radio, "", S::Str4, -1,
               {{"Into room", "room"}, {"As holding subject", "holdingsubj"}}),
             C(K::Number, "X :", S::Num1), C(K::Number, "Y :", S::Num2)}};
    f[1] = {"Delete object", "deleteobj", {ObjectField(), RoomField()}};
    f[2] = {"Change object",
            "changeobj",
            {ObjectField(), RoomField(), C(K::Object, "Change into :", S::Str3)}};
    f[3] = {"Change sprite",
            "changespr",
            {ObjectField(), C(K::Object, "Sprite of object :", S::Str2),
             C(K::Room, "Room :", S::Str3), C(K::Sprite, "Sprite :", S::Str4, 1)},
            PagePreview::Sprite};
    f[4] = {"Change position",
            "changexy",
            {ObjectField(), RoomField(), Relative(S::Str3), C(K::Number, "X :", S::Num1),
             C(K::Number, "Y :", S::Num2)}};
    f[5] = {"Delete event",
            "deleteevent",
            {ObjectField(), RoomField(), C(K::EventRow, "Event :", S::Num1, 0),
             C(K::Note, "This beta accepts only <self> value in object field")}};
    f[6] = {"Play sound", "playsnd", {ObjectField(), C(K::Sound, "Sound :", S::Str2, 0)}};
    f[7] = {"Show hint",
            "showhint",
            {ObjectField(), C(K::CheckUnlessFalse, "Wait for message", S::Str2),
             C(K::HintMemo, "Message :", S::Text)}};
    f[8] = {"Change room",
            "changeroom",
            {C(K::RoomNoActual, "Room :", S::Str1), C(K::Path, "Path :", S::Str2, 0)},
            PagePreview::RoomPaths};
    f[9] = {"Play animation",
            "playanim",
            {ObjectField(), C(K::Object, "Sprite of object :", S::Str2),
             C(K::AnimationSprite, "Sprite :", S::Str3, 1),
             C(K::Check, "Wait for animation end", S::Str4), C(K::Number, "image_speed :", S::Num1),
             C(K::Number, "Play times :", S::Num2),
             C(K::CheckNumber, "Don't change to previous sprite", S::Num3)},
            PagePreview::MiddleSprite};
    f[10] = {"Walk to",
             "walkto",
             {ObjectField(), C(K::RoomNoActual, "Room :", S::Str2),
              C(K::Radio, "", S::Str3, -1,
                {{"To a point in room", "room"}, {"To object's coordinations", "object"}}),
              C(K::Object, "Object :"), C(K::Number, "X :", S::Num1), C(K::Number, "Y :", S::Num2),
              C(K::PickPoint, "Select destination point", S::None, 1),
              C(K::CheckNumber, "Wait for character", S::Num3),
              C(K::Choice, "Direction :", S::Str4, -1, kFacings)},
             PagePreview::RoomPoint};
    f[11] = {"Call event", "callevent", {C(K::EventRow, "Event :", S::Num1)}};
    f[12] = {"Empty", "", {}};
    f[13] = {"Change background",
             "changebg",
             {C(K::Room, "Room :", S::Str1), C(K::RoomSprite, "Background :", S::Str2, 0)},
             PagePreview::Sprite};
    f[14] = {"Set custom variable",
             "changevar",
             {ObjectField(), RoomField(), Relative(S::Str3),
              C(K::Radio, "Variable :", S::Num1, -1, kVariables), C(K::Line, "Value :", S::Text)}};
    f[15] = {"Sleep", "sleep", {C(K::Number, "Time [ms] :", S::Num1)}};
    f[16] = {"Set inactive", "setinactive", {ObjectField(), RoomField()}};
    f[17] = {"Start dialog",
             "startdialog",
             {C(K::Object, "Head of object :", S::Str1), C(K::Sprite, "Head sprite :", S::Str2, 0),
              C(K::Line, "Caption :", S::Str3), C(K::CopyHint, "Obj caption", S::None, 2),
              C(K::OptionsMemo, "Options :", S::Text),
              FirstOrOne("Position :", S::Num1, {{"Bottom left", "", 0}, {"Center", "", 1}}),
              C(K::CheckNumber, "Don't show option", S::Num2)},
             PagePreview::Sprite};
    f[18] = {"If custom variable has a value",
             "ifvar",
             {ObjectField(), RoomField(), C(K::Radio, "Variable :", S::Num1, -1, kVariables),
              C(K::Line, "Value :", S::Text),
              C(K::Radio, "Condition :", S::Num2, -1,
                {{"Equal to", "", 0}, {"Smaller than", "", 1}, {"Larger than", "", 2}})}};
    f[19] = {"If dialog result is", "ifdlgresult", {C(K::Number, "Option :", S::Num1)}};
    f[20] = {"Start of block", "begin", {}};
    f[21] = {"End of block", "end", {}};
    f[22] = {"Add new action", "", {}};
    f[23] = {"Start new game", "newgame", {}};
    f[24] = {"Save game", "savegame", {C(K::Number, "Slot :", S::Num1)}};
    f[25] = {"Load game", "loadgame", {C(K::Number, "Slot :", S::Num1)}};
    f[26] = {"Exit game", "exitgame", {}};
    f[27] = {"Set language", "setlanguage", {C(K::Number, "Language :", S::Num1)}};
    f[28] = {"Remove holding subject", "delholdingsubj", {}};
    f[29] = {"Fade screen out", "fadeout", {}};
    f[30] = {"Fade screen in", "fadein", {}};
    f[31] = {"Change cursor",
             "changecur",
             {ObjectField(), RoomField(), C(K::Cursor, "Cursor :", S::Str3)}};
    f[32] = {"If subject is in inventory", "ifinvsubj", {C(K::Object, "Subject :", S::Str1)}};
    f[33] = {"Save last game screen",
             "savelastgs",
             {C(K::Number, "Width :", S::Num1), C(K::Number, "Height :", S::Num2)}};
    f[34] = {"Set slot sprite",
             "setslotspr",
             {C(K::Object, "Slot object :", S::Str1), C(K::Number, "Slot :", S::Num1)}};
    f[35] = {"Back to game", "backtogame", {}};
    f[36] = {
        "Freez game",
        "freezgame",
        {FirstOrOne("", S::Num1, {{"Whole game", "", 0}, {"Main character only", "", 1}})}};
    f[37] = {"Unfreez game", "unfreezgame", {}};
    f[38] = {"Set HP", "sethp", {Relative(S::Str1), C(K::Number, "Value :", S::Num1)}};
    f[39] = {"If HP has a value",
             "ifhp",
             {C(K::Number, "Value :", S::Num1),
              C(K::Radio, "Condition :", S::Num2, -1,
                {{"Equal to", "", 0}, {"Larger than", "", 1}, {"Smaller than", "", 2}})}};
    f[40] = {"If game in progress", "ifprogress", {}};
    f[41] = {"Change depth",
             "changedepth",
             {ObjectField(), RoomField(),
              FirstOrOne("", S::Num1, {{"Depth", "", 0}, {"By border", "", 1}}),
              C(K::Number, "Depth :", S::Num2), C(K::Number, "Behind depth :", S::Num3),
              C(K::Number, "In-front depth :", S::Num4)}};
    f[42] = {"Change music",
             "changemusic",
             {C(K::Room, "Room :", S::Str1), C(K::Music, "Music :", S::Str2)}};
    f[43] = {"Clear in progress game", "clearinprogress", {}};
    f[44] = {"Set character sprite",
             "setcharspr",
             {ObjectField(), RoomField(), C(K::Choice, "Sprite :", S::Str3, -1, kStandings)}};
    f[45] = {"Stop character", "stopchar", {}};
    return f;
}

// Decides whether a radio or choice control compares and writes its option's word or its number.
bool IsStringSlot(S slot) {
    return slot == S::Str1 || slot == S::Str2 || slot == S::Str3 || slot == S::Str4 ||
           slot == S::Text;
}

// Throws for number slots and None, so the form table must pair text kinds, including every kind
// that LoadPage and StorePage handle by default, with a string slot.
std::string& StringOf(tactionrec& a, S slot) {
    switch (slot) {
        case S::Str1:
            return a.str1;
        case S::Str2:
            return a.str2;
        case S::Str3:
            return a.str3;
        case S::Str4:
            return a.str4;
        case S::Text:
            return a.text;
        default:
            throw std::logic_error("not a string slot");
    }
}

int16_t& NumberOf(tactionrec& a, S slot) {
    switch (slot) {
        case S::Num1:
            return a.num1;
        case S::Num2:
            return a.num2;
        case S::Num3:
            return a.num3;
        case S::Num4:
            return a.num4;
        default:
            throw std::logic_error("not a number slot");
    }
}

// The Text field is cut to kTextLen, every other string field to kNameLen.
std::string Cut(const std::string& s, S slot) {
    return std::string(CutText(s, slot == S::Text ? kTextLen : kNameLen));
}

// Each '#' starts a new line and the result holds at least one line: "a##b" gives {"a", "", "b"},
// "" gives {""} and a trailing '#' gives a trailing empty line.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '#')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The option whose stored value the slot holds, or -1.
int OptionIndex(const PageControl& control, tactionrec& action) {
    for (int i = 0; i < static_cast<int>(control.options.size()); ++i) {
        const ControlOption& option = control.options[i];
        if (IsStringSlot(control.slot) ? StringOf(action, control.slot) == option.word
                                       : NumberOf(action, control.slot) == option.number)
            return i;
    }
    return -1;
}

}  // namespace

const PageForm& FormOfPage(int page) {
    // Built on the first call and kept; at() throws std::out_of_range for a page outside 0..45.
    static const std::vector<PageForm> forms = BuildForms();
    return forms.at(page);
}

// True only for the Sprite and Sound kinds.
bool OffersNone(ControlKind kind) {
    return kind == K::Sprite || kind == K::Sound;
}

// Trailing empty lines are dropped, but never the first line, while inner ones stay: {"a", "",
// "b", "", ""} gives "a##b" and {"", ""} gives "".
std::string JoinHint(const std::vector<std::string>& lines) {
    std::size_t end = lines.size();
    while (end > 1 && lines[end - 1].empty()) --end;
    std::string text;
    for (std::size_t i = 0; i < end; ++i) text += (i ? "#" : "") + lines[i];
    return text;
}

// Each kept line is followed by '#', and empty or single-space lines are dropped wherever they
// stand: {"Yes", "", "No"} gives "Yes#No#".
std::string JoinOptions(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        if (!line.empty() && line != " ") text += line + "#";
    return text;
}

// Unlike SplitOptions, a trailing empty line is kept, so "a#" comes back as {"a", ""}.
std::vector<std::string> SplitHint(const std::string& text) {
    return Split(text);
}

// Drops the empty line left by JoinOptions' final '#': "Yes#No#" gives {"Yes", "No"}.
std::vector<std::string> SplitOptions(const std::string& text) {
    std::vector<std::string> lines = Split(text);
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// Returns one value per control in form order; an unbound control gets a default value.
std::vector<ControlValue> LoadPage(int page, const tactionrec& stored, const EventMap& map) {
    // A copy, because OptionIndex, StringOf and NumberOf need a non-const record.
    tactionrec action = stored;
    std::vector<ControlValue> values;
    for (const PageControl& control : FormOfPage(page).controls) {
        ControlValue v;
        if (control.slot != S::None) {
            switch (control.kind) {
                case K::Number:
                    v.number = NumberOf(action, control.slot);
                    break;
                case K::Check:
                    // Check is ticked when IsTrueWord accepts the word; CheckUnlessFalse is ticked
                    // for any word other than words::kFalse.
                    v.checked = IsTrueWord(StringOf(action, control.slot));
                    break;
                case K::CheckUnlessFalse:
                    v.checked = StringOf(action, control.slot) != words::kFalse;
                    break;
                case K::CheckNumber:
                    v.checked = NumberOf(action, control.slot) != 0;
                    break;
                case K::Radio:
                case K::Choice:
                    // -1 when no option matches the stored field; the text is then left empty.
                    v.number = OptionIndex(control, action);
                    if (v.number >= 0) v.text = control.options[v.number].word;
                    break;
                case K::HintMemo:
                    v.lines = SplitHint(StringOf(action, control.slot));
                    break;
                case K::OptionsMemo:
                    v.lines = SplitOptions(StringOf(action, control.slot));
                    break;
                case K::EventRow:
                    // Turns the stored event slot back into its list row, or -1 when that slot has
                    // no row in the map.
                    v.number = -1;
                    for (int row = 0; row < RowCount(map); ++row)
                        if (map[row] == action.num1) v.number = row;
                    break;
                default:
                    // The remaining kinds (object, room, sprite, line and the like) show the
                    // field's text as stored.
                    v.text = StringOf(action, control.slot);
                    break;
            }
        }
        values.push_back(std::move(v));
    }
    return values;
}

// Starts from an empty action, so fields that the form doesn't bind stay default; `before` only
// supplies fallbacks. A form with no bound control yields nullopt.
std::optional<tactionrec> StorePage(int page, const std::vector<ControlValue>& values,
                                    const tactionrec& before, const EventMap& map) {
    const PageForm& form = FormOfPage(page);
    // The values must come from LoadPage of the same page, one per control.
    if (values.size() != form.controls.size()) throw std::logic_error("values of another page");
    tactionrec action;
    action.command = form.command;
    tactionrec kept = before;
    bool stored = false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const PageControl& control = form.controls[i];
        const ControlValue& v = values[i];
        if (control.slot == S::None) continue;
        stored = true;
        const bool text = IsStringSlot(control.slot);
        switch (control.kind) {
            case K::Number:
                // Stored numbers keep their low 16 bits, so a typed 40000 is stored as -25536.
                NumberOf(action, control.slot) = Low16(v.number);
                break;
            case K::Check:
            case K::CheckUnlessFalse:
                // Both check kinds write the true or false word, so a CheckUnlessFalse field that
                // held some other word comes back as the true word.
                StringOf(action, control.slot) =
                    std::string(v.checked ? words::kTrue : words::kFalse);
                break;
            case K::CheckNumber:
                NumberOf(action, control.slot) = v.checked ? 1 : 0;
                break;
            case K::Radio:
            case K::Choice: {
                // Only an index inside the option list counts as a choice; -1 or a stale index
                // falls through to the fallbacks below.
                const bool chosen =
                    v.number >= 0 && v.number < static_cast<int>(control.options.size());
                if (chosen && text)
                    StringOf(action, control.slot) = control.options[v.number].word;
                else if (chosen)
                    NumberOf(action, control.slot) = Low16(control.options[v.number].number);
                else if (text)
                    StringOf(action, control.slot) = StringOf(kept, control.slot);
                else
                    NumberOf(action, control.slot) =
                        control.unchosen ? Low16(*control.unchosen) : NumberOf(kept, control.slot);
                break;
            }
            case K::HintMemo:
                // The joined lines are cut to the Text field's length, so a long hint loses its
                // end.
                StringOf(action, control.slot) = Cut(JoinHint(v.lines), S::Text);
                break;
            case K::OptionsMemo:
                StringOf(action, control.slot) = Cut(JoinOptions(v.lines), S::Text);
                break;
            case K::EventRow:
                // Turns the row back into its slot: with map {2, 5, -1, ...}, row 1 stores 5. A
                // row outside the map keeps the earlier slot number.
                NumberOf(action, control.slot) = v.number >= 0 && v.number < RowCount(map)
                                                     ? Low16(map[v.number])
                                                     : NumberOf(kept, control.slot);
                break;
            default:
                // Other text kinds are cut to the length of their field.
                StringOf(action, control.slot) = Cut(v.text, control.slot);
                break;
        }
    }
    if (!stored) return std::nullopt;
    return action;
}

}  // namespace ondrel::editor
