#include "lint/checks.h"

namespace ondrel::lint {

namespace {

std::string Point(int32_t x, int32_t y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool Inside(int32_t x, int32_t y, const PngSize& size) {
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

void CheckRoom(const troomrec& room, const std::optional<PngSize>& size, const Image* mask,
               std::vector<Finding>& out) {
    auto add = [&](const char* kind, const std::string& where, std::string message) {
        out.push_back(Finding{Severity::Warning, kind, where, std::move(message),
                              editor::ItemKind::Room, room.name});
    };
    const std::string here = RoomWhere(room.name);
    const std::string bounds =
        size ? std::to_string(size->width) + " x " + std::to_string(size->height) : "";
    for (int i = 0; i < static_cast<int>(room.zones.size()); ++i) {
        const tzonerec& z = room.zones[i];
        if (!z.used) continue;
        const std::string where = here + " zone " + std::to_string(i);
        if (z.left > z.right || z.top > z.bottom) {
            add("zone-inverted", where,
                "its corners " + Point(z.left, z.top) + " and " + Point(z.right, z.bottom) +
                    " enclose nothing that can be clicked");
        } else if (size && (z.right < 0 || z.bottom < 0 || z.left >= size->width ||
                            z.top >= size->height)) {
            add("zone-outside", where, "it lies wholly outside the background (" + bounds + ")");
        }
    }
    if (size) {
        for (int i = 0; i < static_cast<int>(room.paths.size()); ++i) {
            const tpathrec& p = room.paths[i];
            if (p.name.empty()) continue;
            for (const auto& [x, y, end] :
                 {std::tuple{p.startx, p.starty, "start"}, std::tuple{p.endx, p.endy, "end"}})
                if (!Inside(x, y, *size))
                    add("path-outside", here + " path \"" + p.name + "\"",
                        std::string("its ") + end + " " + Point(x, y) +
                            " lies outside the background (" + bounds + ")");
        }
    }
    if (size && mask && (mask->width != size->width || mask->height != size->height))
        add("walkmask-size", here,
            "the walk mask is " + std::to_string(mask->width) + " x " +
                std::to_string(mask->height) + ", the background " + bounds);
}

}  // namespace

void CheckGeometry(const GameView& game, std::vector<Finding>& out) {
    for (const troomrec& room : game.project().rooms)
        if (!room.name.empty())
            CheckRoom(room, game.BackgroundSize(room), game.WalkMask(room), out);
}

}  // namespace ondrel::lint
