#pragma once

// Opens sounds the way the player's audio opens them, to tell which ones it would refuse.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ondrel::lint {

class AudioProbe {
  public:
    virtual ~AudioProbe() = default;
    // The reason the player could not load the wave, or nullopt when it can.
    virtual std::optional<std::string> WaveError(std::span<const uint8_t> wav) = 0;
    // The reason the player could not open the music file at `path`, or nullopt.
    virtual std::optional<std::string> MusicError(const std::string& path) = 0;
};

// The player's mixer on a silent output device. Without any audio device at all, every sound
// passes unchecked: nothing can be said about it.
class MixerProbe : public AudioProbe {
  public:
    MixerProbe();
    ~MixerProbe() override;
    MixerProbe(const MixerProbe&) = delete;
    MixerProbe& operator=(const MixerProbe&) = delete;

    std::optional<std::string> WaveError(std::span<const uint8_t> wav) override;
    std::optional<std::string> MusicError(const std::string& path) override;

    // Whether the mixer opened, so that sounds are checked at all.
    bool ready() const { return open_; }

  private:
    bool open_ = false;
};

}  // namespace ondrel::lint
