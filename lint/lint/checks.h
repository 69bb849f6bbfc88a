#pragma once

// The families of checks, each adding its findings to the list.

#include <vector>

#include "lint/audio_probe.h"
#include "lint/finding.h"
#include "lint/game_view.h"
#include "lint/references.h"

namespace ondrel::lint {

// no-main-character, no-start-room
void CheckStart(const GameView& game, std::vector<Finding>& out);
// missing-object, missing-room, missing-path, missing-cursor, missing-music, missing-sprite,
// missing-wave, missing-event
void CheckNames(const GameView& game, const std::vector<NameRef>& refs, std::vector<Finding>& out);
// bad-picture, bad-wave, bad-music, unused-file
void CheckResources(const GameView& game, const std::vector<NameRef>& refs, AudioProbe& audio,
                    std::vector<Finding>& out);
// unreachable-room, unwinnable-subject
void CheckReachability(const GameView& game, std::vector<Finding>& out);
// zone-outside, zone-inverted, zone-template, path-outside, walkmask-size
void CheckGeometry(const GameView& game, std::vector<Finding>& out);
// under-panel
void CheckPanelCover(const GameView& game, std::vector<Finding>& out);
// wait-forever
void CheckWaits(const GameView& game, std::vector<Finding>& out);
// untranslated, quote-in-text
void CheckTexts(const GameView& game, std::vector<Finding>& out);
// window-size, extra-records: what the player checks and reads before its window opens
void CheckStartUp(const GameView& game, std::vector<Finding>& out);

}  // namespace ondrel::lint
