/*
 * Plays one-shot waves through the platform and records each one in playedsounds with the frame
 * count, its set and its name. Object waves are loaded again from the package on every PlaySound
 * call into the shared objectsounds set, while game sounds are taken by position from the sounds
 * set already held.
 */
#include "rules/audio/sounds.h"

#include <stdexcept>

#include "state/report_once.h"

namespace ondrel::engine {

namespace {

void Play(EngineState& s, const std::string& set, const WaveItem& wave) {
    s.platform->PlayWave(wave.wav);
    s.playedsounds.push_back({s.framecount, set, wave.name});
}

}  // namespace

void PlaySound(EngineState& s, const std::string& folder, const std::string& wavename) {
    const std::string entry = "objects\\" + folder + "\\waves.dxw";
    try {
        s.objectsounds = s.package->LoadWaves(entry);
    } catch (const std::runtime_error& e) {
        // After a failed load the set is empty, so the previous object's waves are not kept.
        s.objectsounds = WaveSet{};
        ReportOnce(s, e.what());
        return;
    }
    for (const WaveItem& wave : s.objectsounds.items) {
        if (wave.name == wavename) {
            Play(s, entry, wave);
            return;
        }
    }
    ReportOnce(s, entry + ": no wave \"" + wavename + "\"");
}

void PlayGameSound(EngineState& s, int index) {
    // Positions out of range, negative ones included, are reported instead of played.
    if (index < 0 || index >= static_cast<int>(s.sounds.items.size())) {
        ReportOnce(s, "sounds.dxw: no sound at position " + std::to_string(index));
        return;
    }
    Play(s, "sounds.dxw", s.sounds.items[index]);
}

}  // namespace ondrel::engine
