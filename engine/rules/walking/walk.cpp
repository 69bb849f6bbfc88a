/*
 * Runs the single walk in progress. StartWalk records the walker, target and final facing, then
 * builds the path with FindPath. Each WalkStep moves the walker to the next path point and
 * switches to the walk sprite matching the step's direction. Once the index passes the path
 * length, the walker stops and takes its final facing. The walker is held as an index into the
 * current room's objects, so each step checks it again. After every move, the border-mode
 * instances are put in front of or behind instance 0.
 */
#include "rules/walking/walk.h"

#include "rules/walking/find_path.h"

namespace ondrel::engine {

namespace {

bool WalkerValid(const EngineState& s) {
    return s.walker >= 0 && s.walker < static_cast<int>(s.room().objects.size());
}

void FaceAtEnd(tobjrec& w, const std::string& dir) {
    if (dir == "<left>")
        w.sprite = w.standleft;
    else if (dir == "<right>")
        w.sprite = w.standright;
    else if (dir == "<up>")
        w.sprite = w.standup;
    else if (dir == "<down>")
        w.sprite = w.standdown;
    else if (dir == "<nochange>") {
        // With "<nochange>" a walker still showing a walk sprite turns to the stand sprite of that
        // direction; any other sprite, or an unknown dir, is left alone.
        if (w.sprite == w.walkleft)
            w.sprite = w.standleft;
        else if (w.sprite == w.walkright)
            w.sprite = w.standright;
        else if (w.sprite == w.walkup)
            w.sprite = w.standup;
        else if (w.sprite == w.walkdown)
            w.sprite = w.standdown;
    }
}

void ChooseWalkSprite(tobjrec& w, const PathPoint& from, const PathPoint& to) {
    std::string sprite = w.sprite;
    if (to.x < from.x)
        sprite = w.walkleft;
    else if (to.x > from.x)
        sprite = w.walkright;
    // The vertical test runs after the horizontal one, so a diagonal step shows the up or down
    // sprite: from (10, 10) to (12, 8) picks walkup.
    if (to.y < from.y)
        sprite = w.walkup;
    else if (to.y > from.y)
        sprite = w.walkdown;
    // Frame and tick restart only when the sprite changes, so the animation runs on across steps
    // in the same direction.
    if (sprite != w.sprite) {
        w.sprite = sprite;
        w.frame = 0;
        w.animtick = 0;
    }
}

}  // namespace

void StartWalk(EngineState& s, int k, int32_t tox, int32_t toy, const std::string& dir) {
    s.walker = k;
    s.hero.walking = true;
    s.hero.walktox = tox;
    s.hero.walktoy = toy;
    s.hero.walkdir = dir;
    const tobjrec& w = s.room().objects[k];
    FindPath(s, k, w.x, w.y, tox, toy);
    s.pathpos = 0;
}

void WalkStep(EngineState& s) {
    if (!s.hero.walking) return;
    if (!WalkerValid(s)) {
        s.hero.walking = false;
        return;
    }
    tobjrec& w = s.room().objects[s.walker];
    // pathlen is the index of the last point, so the walk ends on the step after that point is
    // reached.
    if (s.pathpos > s.pathlen) {
        s.hero.walking = false;
        w.animtick = 0;
        w.frame = 0;
        FaceAtEnd(w, s.hero.walkdir);
        return;
    }
    // Point 0 is the start position, so no direction is chosen for it.
    if (s.pathpos >= 1) ChooseWalkSprite(w, s.pathpoints[s.pathpos - 1], s.pathpoints[s.pathpos]);
    w.x = s.pathpoints[s.pathpos].x;
    w.y = s.pathpoints[s.pathpos].y;
    UpdateBorderDepths(s.room());
    s.pathpos += 1;
}

void StopWalk(EngineState& s) {
    s.hero.walking = false;
    if (!WalkerValid(s)) return;
    tobjrec& w = s.room().objects[s.walker];
    w.animtick = 0;
    w.frame = 0;
}

void UpdateBorderDepths(troom& room) {
    // Instance 0 is taken as the main character, so the room must hold at least one object.
    const int32_t mainy = room.objects[0].y;
    for (std::size_t i = 1; i < room.objects.size(); ++i) {
        tobjrec& inst = room.objects[i];
        if (inst.constdepth) continue;
        // Computed in 64 bits to avoid overflow: y 200, border 10 and hotspoty 50 give 160, so a
        // main character at y 150 gives the instance behinddepth.
        const int64_t border = int64_t{inst.y} + inst.border - inst.hotspoty;
        inst.depth = mainy < border ? inst.behinddepth : inst.frontdepth;
    }
}

}  // namespace ondrel::engine
