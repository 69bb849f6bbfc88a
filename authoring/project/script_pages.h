#pragma once

// The script editor's pages of controls, one per command, as data: which controls a page has
// and which slot of the action each one shows. Loading an action into a page and storing a
// page's controls into an action are plain functions of the control values.

#include <optional>
#include <string>
#include <vector>

#include "ondrel/records.h"
#include "project/script_events.h"

namespace ondrel::editor {

// What a control shows; the script editor picks the widget and fills its choices from it.
enum class ControlKind {
    Object,            // an object name, "<self>" allowed
    Room,              // room list of all room names with "<actual>" first
    RoomNoActual,      // room list without "<actual>"
    Sprite,            // file in the folder of the object named by field `source`
    AnimationSprite,   // as Sprite, ".dxg" files only
    RoomSprite,        // ".dxg" file in the folder of the room named by field `source`
    Sound,             // wave of "waves.dxw" in the folder of the object named by field `source`
    Path,              // path of the room named by field `source`
    Cursor,            // cursor name
    Music,             // music entry name
    Line,              // free text
    Number,            // a 16-bit number
    Check,             // "true" / "false", ticked when "true"
    CheckUnlessFalse,  // "true" / "false", ticked unless "false"
    CheckNumber,       // 1 / 0
    Radio,             // one of `options`
    Choice,            // one of `options` in a drop-down list
    HintMemo,          // lines joined with "#" between them
    OptionsMemo,       // lines that are not empty nor a single space, each followed by "#"
    EventRow,          // a row of a list that repeats the event list; the slot is its event slot
    CopyHint,          // button: the edited object's hint into field `source`
    PickPoint,         // button: "Select destination point" in the room of field `source`
    Note,              // a line of text
};

enum class Slot { None, Str1, Str2, Str3, Str4, Text, Num1, Num2, Num3, Num4 };

struct ControlOption {
    std::string caption;
    std::string word;  // stored into a string slot
    int number = 0;    // stored into a number slot
};

struct PageControl {
    ControlKind kind;
    std::string label;
    Slot slot = Slot::None;
    int source = -1;  // index of the control this one depends on
    std::vector<ControlOption> options;
    // A radio group with no button chosen stores this number; nothing keeps the slot.
    std::optional<int> unchosen = std::nullopt;
};

enum class PagePreview { None, Sprite, MiddleSprite, RoomPaths, RoomPoint };

struct PageForm {
    std::string caption;
    std::string command;  // empty for "Empty" and "Add new action"
    std::vector<PageControl> controls;
    PagePreview preview = PagePreview::None;
};

// Lists of files that offer "<none>" first, the word the palette writes for "no file".
bool OffersNone(ControlKind kind);

// The page with this number, 0..45.
const PageForm& FormOfPage(int page);

// What one control holds.
struct ControlValue {
    std::string text;  // names, free text, Choice word
    int number = 0;    // Number; Radio and Choice index (-1 none); EventRow row (-1 none)
    bool checked = false;
    std::vector<std::string> lines;
    bool operator==(const ControlValue&) const = default;
};

// The control values that show `action` on `page`; event rows through `map`.
std::vector<ControlValue> LoadPage(int page, const tactionrec& action, const EventMap& map);

// The action that the page's controls make: the page's command with every slot rewritten from
// the controls (strings cut to their fields). An event list with nothing chosen, and a radio
// group without a number for that case, keep the slot of `before`. nullopt for pages that have
// no parameters.
std::optional<tactionrec> StorePage(int page, const std::vector<ControlValue>& values,
                                    const tactionrec& before, const EventMap& map);

// The hint memo's lines and the options memo's lines as stored, and back. Empty lines after the
// last line of text (a line break at the end) are not stored: the player would draw them.
std::string JoinHint(const std::vector<std::string>& lines);
std::string JoinOptions(const std::vector<std::string>& lines);
std::vector<std::string> SplitHint(const std::string& text);
std::vector<std::string> SplitOptions(const std::string& text);

}  // namespace ondrel::editor
