#include <algorithm>
#include <map>
#include <set>

#include "lint/checks.h"
#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

// Walking samples the mask on its half-resolution grid: pixel (2cx, 2cy), walkable at value 1.
bool Walkable(const Image& mask, int32_t x, int32_t y) {
    const int32_t px = x / 2 * 2, py = y / 2 * 2;
    return x >= 0 && y >= 0 && px < mask.width && py < mask.height && mask.at(px, py) == 1;
}

// A walkto that waits for its walker to arrive, and where its finding goes among the others.
struct WalkWait {
    std::size_t at = 0;
    std::string owner, target;
    int event = 0, action = 0;
    int32_t x = 0, y = 0;
    std::set<std::string> rooms;  // where it can run
    std::set<std::string> stuck;  // those of them whose mask does not let the walker arrive
};

// Each room's mask is decoded once for all the waits that can run there and let go before the
// next room's, so memory stays flat however many rooms the game has.
void FindStuckRooms(const GameView& game, std::vector<WalkWait>& waits) {
    std::map<std::string, std::vector<WalkWait*>> byroom;
    for (WalkWait& wait : waits)
        for (const std::string& room : wait.rooms) byroom[room].push_back(&wait);
    for (const auto& [name, here] : byroom) {
        const troomrec* room = game.FindRoom(name);
        if (!room) continue;
        const std::optional<Image> mask = game.WalkMask(*room);
        if (!mask) continue;
        for (WalkWait* wait : here)
            if (!Walkable(*mask, wait->x, wait->y)) wait->stuck.insert(name);
    }
}

Finding WaitFinding(const std::string& owner, int e, int p, std::string message) {
    Finding f{Severity::Warning, "wait-forever", ActionWhere(owner, e, p), std::move(message)};
    f.item = editor::ItemKind::Object;
    f.itemname = owner;
    return f;
}

}  // namespace

void CheckWaits(const GameView& game, std::vector<Finding>& out) {
    std::vector<WalkWait> waits;
    game.ForEachAction([&](const tobjrec& owner, int e, int p, const tactionrec& a) {
        const std::string target = a.str1 == words::kSelf ? owner.name : a.str1;
        if (a.command == "playanim" && IsTrueWord(a.str4)) {
            // Play times count down only while the object is animated.
            const tobjrec* obj = game.FindObject(target);
            if (obj && !obj->animated)
                out.push_back(WaitFinding(owner.name, e, p,
                                          "playanim waits for object \"" + target +
                                              "\", which is not animated, so the animation never "
                                              "ends"));
        }
        if (a.command == "walkto" && a.num3 == 1) {
            WalkWait& wait = waits.emplace_back();
            wait.at = out.size();
            wait.owner = owner.name;
            wait.target = target;
            wait.event = e;
            wait.action = p;
            wait.x = a.num1;
            wait.y = a.num2;
            wait.rooms = game.RoomsOf(owner.name);
        }
    });
    FindStuckRooms(game, waits);
    // Inserted from the last, each at its place in action order.
    for (auto wait = waits.rbegin(); wait != waits.rend(); ++wait) {
        if (wait->stuck.empty()) continue;
        const std::string& room = *wait->stuck.begin();
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(wait->at),
                   WaitFinding(wait->owner, wait->event, wait->action,
                               "walkto waits for \"" + wait->target + "\" to reach (" +
                                   std::to_string(wait->x) + ", " + std::to_string(wait->y) +
                                   "), which the walk mask of room \"" + room +
                                   "\" does not let it reach"));
    }
}

}  // namespace ondrel::lint
