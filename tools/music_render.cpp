#include "music_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "ondrel/errors.h"
#include "ondrel/midi_length.h"
#include "ogg_vorbis.h"
#include "rendered_music.h"

namespace ondrel::tool {

namespace {

struct SettingsFree {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
};
struct SynthFree {
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};
struct PlayerFree {
    void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};

// Accepts a standard MIDI file starting "MThd", or a RIFF file whose form type at bytes 8 to 11 is
// "RMID".
bool IsMidi(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0) return true;
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "RMID", 4) == 0;
}

}  // namespace

std::vector<uint8_t> RenderMidi(std::span<const uint8_t> midi,
                                      const std::filesystem::path& soundfont,
                                      const std::string& what) {
    const std::optional<int64_t> micros = MidiLoopMicroseconds(midi);
    if (!micros || *micros <= 0) throw FormatError(what + ": no MIDI notes to render");
    constexpr int64_t kLongest = 20 * 60 * 1000000LL;  // a wave of 200 MB
    if (*micros > kLongest) throw FormatError(what + ": longer than 20 minutes; not rendered");
    // A 90-second piece gives 90,000,000 × 44100 / 1,000,000 = 3,969,000 frames. The product stays
    // within int64 even at the 20-minute limit, where it is about 5.3e13.
    const int64_t frames = *micros * kRenderedRate / 1000000;

    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);  // each complaint ends in our error
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    const std::unique_ptr<fluid_settings_t, SettingsFree> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRenderedRate);
    // The mixer plays MIDI at this gain at full music volume and scales waves by the volume.
    fluid_settings_setnum(settings.get(), "synth.gain", 1.2);
    // With sample timing, the MIDI player advances by the samples synthesized rather than by the
    // clock, so rendering faster than real time keeps the tempo.
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    const std::unique_ptr<fluid_synth_t, SynthFree> synth(new_fluid_synth(settings.get()));
    if (!synth) throw IoError(what + ": the synthesizer cannot start");
    if (fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED)
        throw IoError(soundfont.string() +
                      ": cannot load the General MIDI sound font to render " + what + " with");
    const std::unique_ptr<fluid_player_t, PlayerFree> player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        throw FormatError(what + ": the synthesizer cannot play it");

    // Interleaved stereo: two int16 values per frame.
    std::vector<int16_t> samples(static_cast<std::size_t>(frames) * 2);
    constexpr int kBlock = 1024;
    for (int64_t done = 0; done < frames; done += kBlock) {
        const int n = static_cast<int>(std::min<int64_t>(kBlock, frames - done));
        int16_t* at = samples.data() + done * 2;
        // The left channel is written at offset 0 and the right at offset 1, each with a step of 2
        // in the same buffer, which interleaves them in place.
        if (fluid_synth_write_s16(synth.get(), n, at, 0, 2, at, 1, 2) != FLUID_OK)
            throw FormatError(what + ": the synthesizer failed");
    }
    fluid_player_stop(player.get());
    return EncodeOggVorbis(samples, 2, kRenderedRate);
}

std::vector<RenderedMusic> RenderPackageMidiMusic(const Package& package,
                                                  const std::filesystem::path& soundfont) {
    std::vector<RenderedMusic> rendered;
    // Any render failure stops the whole scan with its error.
    for (const std::string& entry : package.EntryNames()) {
        if (!entry.starts_with("music\\")) continue;
        const std::vector<uint8_t> bytes = package.ReadEntry(entry);
        if (!IsMidi(bytes)) continue;
        rendered.push_back(
            {audio::RenderedMusicName(entry),
             RenderMidi(bytes, soundfont, package.path().string() + ": " + entry)});
    }
    return rendered;
}

}  // namespace ondrel::tool
