/*
 * Checks one "expect" line of a play-test script against the running game and reports the outcome.
 * CheckExpectation answers room, held subject, cell, inventory, hp, dialog, music and message
 * kinds itself and passes the rest to OnInstance. OnInstance looks the named object up in the
 * current room first, then in the other rooms in order. Each check yields a pass flag and a text
 * describing what was found. ExpectationReport counts the checks and either writes TAP lines with
 * a closing plan or throws on the first failure.
 */
#include "runs/headless/expectations.h"

#include <cstdlib>

#include "script/interpreter/variables.h"
#include "state/fatal.h"

namespace ondrel::engine {

namespace {

// The instance named `name` in the current room, else in the first room that has one.
const tobjrec* FindInstance(const EngineState& s, const std::string& name) {
    auto in = [&](const troom& room) -> const tobjrec* {
        for (const tobjrec& inst : room.objects)
            if (inst.name == name) return &inst;
        return nullptr;
    };
    // curroom is range-checked before indexing; when it is out of range, only the room loop below
    // is searched.
    if (s.curroom >= 0 && s.curroom < static_cast<int>(s.rooms.size()))
        if (const tobjrec* inst = in(s.rooms[s.curroom])) return inst;
    for (const troom& room : s.rooms)
        if (const tobjrec* inst = in(room)) return inst;
    return nullptr;
}

ExpectResult Same(const std::string& have, const std::string& want) {
    // An empty value is described as "nothing" and any other value is quoted, so a failed check on
    // an empty held subject reads "found nothing".
    return {have == want, have.empty() ? "nothing" : "\"" + have + "\""};
}

std::string CurrentRoom(const EngineState& s) {
    if (s.curroom < 0 || s.curroom >= static_cast<int>(s.rooms.size())) return "";
    return s.rooms[s.curroom].name;
}

std::string CellName(const EngineState& s, int c) {
    const tshellrec& cell = s.inv.shells[c];
    // An unused cell reads as empty even when its name field still holds something.
    return cell.used ? cell.objname : "";
}

ExpectResult OnInstance(const EngineState& s, const Expectation& e) {
    const tobjrec* inst = FindInstance(s, e.object);
    if (!inst) return {false, "no object \"" + e.object + "\""};
    switch (e.kind) {
        case ExpectKind::kVar:
            return Same(std::to_string(inst->numvars[e.n]), e.value);
        case ExpectKind::kText:
            // Text variables are numbered after the numeric ones, so n is shifted down by
            // kFirstTextVariable to index textvars.
            return Same(inst->textvars[e.n - kFirstTextVariable], e.value);
        case ExpectKind::kHint:
            return Same(inst->curhint, e.value);
        // Any remaining kind is a position check with both axes within tolerance, in 64 bits: at
        // (100, 50), wanting (103, 48) with tolerance 3 passes.
        default: {
            const bool near = std::abs(int64_t{inst->x} - e.x) <= e.tolerance &&
                              std::abs(int64_t{inst->y} - e.y) <= e.tolerance;
            return {near, std::to_string(inst->x) + " " + std::to_string(inst->y)};
        }
    }
}

}  // namespace

ExpectResult CheckExpectation(const EngineState& s, const Expectation& e) {
    switch (e.kind) {
        case ExpectKind::kRoom:
            return Same(CurrentRoom(s), e.value);
        case ExpectKind::kHolding:
            return Same(s.holdingsubj, e.value);
        case ExpectKind::kCell:
            return Same(CellName(s, e.n), e.value);
        case ExpectKind::kHas: {
            std::string cells;
            for (int c = 0; c < kCells; ++c) {
                const std::string name = CellName(s, c);
                // The first matching cell passes; otherwise the found text lists every non-empty
                // cell name, comma-separated, in index order.
                if (name == e.value) return {true, "cell " + std::to_string(c)};
                if (!name.empty()) cells += (cells.empty() ? "" : ", ") + name;
            }
            return {false, cells.empty() ? "empty cells" : "cells holding " + cells};
        }
        case ExpectKind::kHp:
            return {s.hero.hp == e.n, std::to_string(s.hero.hp)};
        case ExpectKind::kDialog: {
            // With no dialog shown, leftover dialog lines are never compared.
            if (!s.dialogshown) return {false, "no dialog"};
            std::string lines;
            for (const std::string& line : s.dialoglines) {
                if (line == e.value) return {true, "\"" + line + "\""};
                lines += (lines.empty() ? "\"" : ", \"") + line + "\"";
            }
            return {false, "dialog lines " + lines};
        }
        case ExpectKind::kMusic:
            return Same(s.musicfile, e.value);
        case ExpectKind::kMessage: {
            // Any message shown so far can match, but a failure reports only the last one.
            for (const ShownMessage& m : s.messages)
                if (m.text == e.value) return {true, "\"" + m.text + "\""};
            return {false, s.messages.empty() ? "no message"
                                              : "last message \"" + s.messages.back().text + "\""};
        }
        default:
            return OnInstance(s, e);
    }
}

void ExpectationReport::Checked(const ScriptInput& in, const ExpectResult& result) {
    const std::string what = "line " + std::to_string(in.line) + ": " + in.expect.source;
    ++count_;
    if (!result.ok) ++failed_;
    if (tap_) {
        // Numbering starts at 1 because count_ is raised before the line is written.
        out_ << (result.ok ? "ok " : "not ok ") << count_ << " - " << what;
        if (!result.ok) out_ << " (found " << result.found << ")";
        out_ << "\n";
    } else if (!result.ok) {
        throw FatalError("Play-test", file_ + ": " + what + " failed at frame " +
                                          std::to_string(in.frame) + ": found " + result.found);
    }
}

void ExpectationReport::NotReached(const ScriptInput& in) {
    Checked(in, {false, "the run ended before frame " + std::to_string(in.frame)});
}

int ExpectationReport::Finish() {
    // The plan line comes after all results, since the count is known only at the end.
    if (tap_) out_ << "1.." << count_ << "\n";
    out_.flush();
    return failed_ > 0 ? 1 : 0;
}

}  // namespace ondrel::engine
