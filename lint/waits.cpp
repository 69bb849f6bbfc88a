#include "lint/checks.h"
#include "ondrel/vocabulary.h"

namespace ondrel::lint {

namespace {

// Walking samples the mask on its half-resolution grid: pixel (2cx, 2cy), walkable at value 1.
bool Walkable(const Image& mask, int32_t x, int32_t y) {
    const int32_t px = x / 2 * 2, py = y / 2 * 2;
    return x >= 0 && y >= 0 && px < mask.width && py < mask.height && mask.at(px, py) == 1;
}

}  // namespace

void CheckWaits(const GameView& game, std::vector<Finding>& out) {
    game.ForEachAction([&](const tobjrec& owner, int e, int p, const tactionrec& a) {
        auto add = [&](std::string message) {
            out.push_back(Finding{Severity::Warning, "wait-forever", ActionWhere(owner.name, e, p),
                                  std::move(message), editor::ItemKind::Object, owner.name});
        };
        const std::string target = a.str1 == words::kSelf ? owner.name : a.str1;
        if (a.command == "playanim" && IsTrueWord(a.str4)) {
            // Play times count down only while the object is animated.
            const tobjrec* obj = game.FindObject(target);
            if (obj && !obj->animated)
                add("playanim waits for object \"" + target +
                    "\", which is not animated, so the animation never ends");
        }
        if (a.command == "walkto" && a.num3 == 1) {
            for (const std::string& name : game.RoomsOf(owner.name)) {
                const troomrec* room = game.FindRoom(name);
                const Image* mask = room ? game.WalkMask(*room) : nullptr;
                if (!mask || Walkable(*mask, a.num1, a.num2)) continue;
                add("walkto waits for \"" + target + "\" to reach (" + std::to_string(a.num1) +
                    ", " + std::to_string(a.num2) + "), which the walk mask of room \"" + name +
                    "\" does not let it reach");
                break;
            }
        }
    });
}

}  // namespace ondrel::lint
