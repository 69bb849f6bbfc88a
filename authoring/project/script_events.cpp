/*
 * Keeps the event list view and an object's ten event slots in step. The map's first RowCount
 * entries hold the slots of non-empty events and later entries are -1; AddEvent and DeleteEventRow
 * change slot and map together, so a map built by BuildEventMap stays valid. Action rows map list
 * rows to positions out of twenty, skipping empty actions and commands outside the catalogue, so
 * every move and deletion goes through ActionRows.
 */
#include "project/script_events.h"

#include <utility>

#include "ondrel/vocabulary.h"

namespace ondrel::editor {

EventMap BuildEventMap(const ScriptEvents& events) {
    EventMap map;
    map.fill(-1);
    int row = 0;
    for (int slot = 0; slot < static_cast<int>(events.size()); ++slot)
        if (!events[slot].event.empty()) map[row++] = slot;
    return map;
}

int RowCount(const EventMap& map) {
    int rows = 0;
    while (rows < static_cast<int>(map.size()) && map[rows] >= 0) ++rows;
    return rows;
}

std::optional<int> HighestFreeSlot(const ScriptEvents& events) {
    for (int slot = static_cast<int>(events.size()) - 1; slot >= 0; --slot)
        if (events[slot].event.empty()) return slot;
    return std::nullopt;
}

// Needs a map that matches `events`: a free slot then means at most nine rows, so the row that
// RowCount returns is still inside the array.
std::optional<int> AddEvent(ScriptEvents& events, EventMap& map, teventrec event) {
    std::optional<int> slot = HighestFreeSlot(events);
    if (!slot) return std::nullopt;
    event.actions = {};
    events.Edit(*slot) = std::move(event);
    int row = RowCount(map);
    map[row] = *slot;
    return row;
}

void DeleteEventRow(ScriptEvents& events, EventMap& map, int row) {
    int rows = RowCount(map);
    if (row < 0 || row >= rows) return;
    events.Edit(map[row]).event.clear();
    // Shifting the whole array, -1 entries included, keeps the used rows at the front; the freed
    // last entry is then set to -1.
    for (int r = row; r + 1 < static_cast<int>(map.size()); ++r) map[r] = map[r + 1];
    map.back() = -1;
}

std::vector<int> ActionRows(const teventrec& event) {
    std::vector<int> rows;
    for (int position = 0; position < kActionsPerEvent; ++position) {
        const std::string& command = event.actions[position].command;
        if (!command.empty() && FindCommand(command) != nullptr) rows.push_back(position);
    }
    return rows;
}

std::optional<int> NextActionPosition(const teventrec& event) {
    // Gaps don't count: with actions at positions 0 and 3 the next one goes to 4, and a command at
    // position 19 leaves no place even when earlier positions are empty.
    int next = 0;
    for (int position = 0; position < kActionsPerEvent; ++position)
        if (!event.actions[position].command.empty()) next = position + 1;
    if (next >= kActionsPerEvent) return std::nullopt;
    return next;
}

int MoveActionRow(teventrec& event, int row, bool up) {
    std::vector<int> rows = ActionRows(event);
    int other = up ? row - 1 : row + 1;
    if (row < 0 || row >= static_cast<int>(rows.size()) || other < 0 ||
        other >= static_cast<int>(rows.size()))
        return row;
    // Both copies are taken before either write, and the two positions can lie apart when empty or
    // unknown actions sit between their rows.
    tactionrec moved = event.actions[rows[row]], displaced = event.actions[rows[other]];
    event.actions.Edit(rows[row]) = std::move(displaced);
    event.actions.Edit(rows[other]) = std::move(moved);
    event.actions.Trim();
    return other;
}

void DeleteActionRow(teventrec& event, int row) {
    std::vector<int> rows = ActionRows(event);
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    // Every later position moves up, unknown commands included, so the rest keep their order.
    for (int position = rows[row]; position + 1 < kActionsPerEvent; ++position) {
        tactionrec next = event.actions[position + 1];  // a copy: Edit may move the slots
        event.actions.Edit(position) = std::move(next);
    }
    event.actions.Edit(kActionsPerEvent - 1) = tactionrec{};
    event.actions.Trim();
}

int PageOfCommand(const std::optional<std::string>& command) {
    if (!command) return kEmptyPage;
    const CommandInfo* info = FindCommand(*command);
    return info ? info->page : 0;
}

teventrec NewEvent(const std::string& word, const std::string& str1, const std::string& str2,
                   int num1, int num2) {
    teventrec event;
    event.event = word;
    event.str1 = str1;
    event.str2 = str2;
    event.num1 = Low16(num1);
    event.num2 = Low16(num2);
    return event;
}

// The low 16 bits are read as signed: 70000 keeps 4464 and 40000 becomes -25536.
int16_t Low16(long long value) {
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xffff));
}

// 0 and 32768 are refused.
bool IsTimerInterval(long long milliseconds) {
    return milliseconds >= 1 && milliseconds <= kLongestTimerInterval;
}

}  // namespace ondrel::editor
