#pragma once

// The script editor's rules over a working copy of an object's ten events: which rows the event
// and action lists show, where a new event or action goes, and how actions move and go.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ondrel/records.h"

namespace ondrel::editor {

using ScriptEvents = decltype(tobjrec::events);
inline constexpr int kActionsPerEvent = 20;

// List row to event slot; -1 = no row.
using EventMap = std::array<int, 10>;

// The rows of the non-empty slots in slot order.
EventMap BuildEventMap(const ScriptEvents& events);
int RowCount(const EventMap& map);

// The highest-numbered empty slot, or nullopt when all ten are in use.
std::optional<int> HighestFreeSlot(const ScriptEvents& events);

// Writes `event` (its actions emptied) into the highest free slot and appends its row. Returns
// the row, or nullopt when no slot is free (nothing changed).
std::optional<int> AddEvent(ScriptEvents& events, EventMap& map, teventrec event);

// Empties the slot of `row` and removes the row; later rows move up.
void DeleteEventRow(ScriptEvents& events, EventMap& map, int row);

// The action list of an event: the position of each row, one row per non-empty action whose
// command is in the catalogue.
std::vector<int> ActionRows(const teventrec& event);

// Where the next action goes: after the last non-empty position; nullopt when that is past the
// twentieth.
std::optional<int> NextActionPosition(const teventrec& event);

// The row's action swapped with the one of the row before (up) or after (down); returns the
// moved action's new row, or `row` when it cannot move.
int MoveActionRow(teventrec& event, int row, bool up);

// Removes the row's action: every later position moves one up, the last one is emptied.
void DeleteActionRow(teventrec& event, int row);

// The page of the script editor that shows an action with this command word: page 12 ("Empty")
// for no action, page 0 for a word outside the catalogue.
inline constexpr int kEmptyPage = 12;
inline constexpr int kPalettePage = 22;
inline constexpr int kPageCount = 46;
int PageOfCommand(const std::optional<std::string>& command);

// The event that a tool button writes (a word with its parameters, no actions).
teventrec NewEvent(const std::string& word, const std::string& str1 = {},
                   const std::string& str2 = {}, int num1 = 0, int num2 = 0);

// A timer's interval is a 16-bit field: only 1..32767 ms can be stored and counted.
inline constexpr int kLongestTimerInterval = 32767;
bool IsTimerInterval(long long milliseconds);
inline constexpr const char* kTimerIntervalRange = "The interval must be from 1 to 32767 ms.";

// Stored numbers keep the low 16 bits of what was typed (40000 becomes 40000 - 65536).
int16_t Low16(long long value);

}  // namespace ondrel::editor
