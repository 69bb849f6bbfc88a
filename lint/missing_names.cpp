/*
 * Reports an error for each collected reference that resolves to nothing. CheckNames builds one
 * WaveNames cache for the whole run and asks Unresolved about each NameRef in turn. Unresolved
 * picks a lookup by the reference's kind and returns the finding's kind and message. It returns
 * nullopt when the name resolves, or, for paths, waves and events, when the room or object it
 * belongs to is itself missing. Each finding carries the reference's where and item, so it points
 * at the record holding the name.
 */
#include <map>

#include "lint/checks.h"

namespace ondrel::lint {

namespace {

// The wave names of the object's sound set; empty when the set is missing or unreadable.
class WaveNames {
  public:
    explicit WaveNames(const GameView& game) : game_(game) {}

    // Each object's waves.dxw is loaded at most once per run.
    bool Holds(const std::string& object, const std::string& wave) {
        auto found = cache_.find(object);
        if (found == cache_.end()) {
            std::set<std::string> names;
            try {
                for (const WaveItem& item :
                     game_.project().package->LoadWaves("objects\\" + object + "\\waves.dxw").items)
                    names.insert(item.name);
            } catch (const std::exception&) {
            }
            // A failed load is cached as an empty set, so a broken file is not reloaded for every
            // reference, and every wave of that object counts as missing.
            found = cache_.emplace(object, std::move(names)).first;
        }
        return found->second.count(wave) != 0;
    }

  private:
    const GameView& game_;
    std::map<std::string, std::set<std::string>> cache_;
};

// Empty path names never match, even when the name looked up is empty.
bool HasPath(const troomrec& room, const std::string& path) {
    for (const tpathrec& p : room.paths)
        if (!p.name.empty() && p.name == path) return true;
    return false;
}

// The finding's kind and message when the name matches nothing; nullopt when it resolves.
std::optional<std::pair<const char*, std::string>> Unresolved(const GameView& game,
                                                              WaveNames& waves,
                                                              const NameRef& ref) {
    const editor::Project& project = game.project();
    const std::string quoted = "\"" + ref.name + "\"";
    switch (ref.kind) {
        case RefKind::Object:
            if (game.FindObject(ref.name)) return std::nullopt;
            return std::pair{"missing-object",
                             ref.what + " names object " + quoted + ", which does not exist"};
        case RefKind::Room:
            if (game.FindRoom(ref.name)) return std::nullopt;
            return std::pair{"missing-room",
                             ref.what + " names room " + quoted + ", which does not exist"};
        case RefKind::Path: {
            const troomrec* room = game.FindRoom(ref.scope);
            if (!room || HasPath(*room, ref.name)) return std::nullopt;  // a missing room says it
            return std::pair{"missing-path", ref.what + " names path " + quoted +
                                                 ", which room \"" + ref.scope +
                                                 "\" does not have"};
        }
        case RefKind::Cursor:
            if (editor::FindSlot(project.cursors, ref.name) >= 0) return std::nullopt;
            return std::pair{"missing-cursor",
                             ref.what + " names cursor " + quoted + ", which does not exist"};
        case RefKind::Music:
            if (editor::FindSlot(project.musics, ref.name) >= 0) return std::nullopt;
            return std::pair{"missing-music",
                             ref.what + " names music entry " + quoted + ", which does not exist"};
        case RefKind::MusicFile:
            // Music files are package entries under music\, so a name x is looked up as the entry
            // music\x.
            if (game.HasEntry("music\\" + ref.name)) return std::nullopt;
            return std::pair{"missing-music",
                             ref.what + " names the file " + quoted + ", which the game lacks"};
        case RefKind::Sprite:
            // The scope is joined to the name with no separator added, so the scope must already
            // end where the name begins.
            if (game.HasEntry(ref.scope + ref.name)) return std::nullopt;
            return std::pair{"missing-sprite", ref.what + " names " + quoted +
                                                   ", but the game has no entry \"" + ref.scope +
                                                   ref.name + "\""};
        case RefKind::Wave:
            // A wave of an object that does not exist is not reported here.
            if (!game.FindObject(ref.scope) || waves.Holds(ref.scope, ref.name))
                return std::nullopt;
            return std::pair{"missing-wave", ref.what + " names sound " + quoted +
                                                 ", which the sounds of object \"" + ref.scope +
                                                 "\" do not hold"};
        case RefKind::Event: {
            const tobjrec* obj = game.FindObject(ref.name);
            if (!obj) return std::nullopt;
            // Negative slots, slots past the end of the event list and empty slots all count as
            // missing: slot 5 of an object with three events is reported.
            if (ref.slot >= 0 && ref.slot < static_cast<int>(obj->events.size()) &&
                !obj->events[ref.slot].event.empty())
                return std::nullopt;
            return std::pair{"missing-event", ref.what + " names event slot " +
                                                  std::to_string(ref.slot) + " of object " +
                                                  quoted + ", which is empty"};
        }
    }
    // This is reached only for a value outside the enumeration, since every case returns.
    return std::nullopt;
}

}  // namespace

void CheckNames(const GameView& game, const std::vector<NameRef>& refs, std::vector<Finding>& out) {
    WaveNames waves(game);
    // Findings follow the order of refs, and each unresolved reference yields exactly one error.
    for (const NameRef& ref : refs)
        if (auto problem = Unresolved(game, waves, ref))
            out.push_back(Finding{Severity::Error, problem->first, ref.where, problem->second,
                                  ref.item, ref.itemname});
}

}  // namespace ondrel::lint
