#include "project/click_wave.h"

#include <cmath>
#include <numbers>

#include "ondrel/pcm_wave.h"

namespace ondrel::editor {

std::vector<uint8_t> ClickWave() {
    constexpr uint32_t kRate = 22050;
    constexpr int kSamples = 441;  // 20 ms
    constexpr double kPitch = 1800.0;

    std::vector<int16_t> samples;
    // A sine burst that dies away quickly sounds like a click rather than a beep.
    for (int i = 0; i < kSamples; ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::exp(-t * 250.0);
        double sample = 0.6 * envelope * std::sin(2.0 * std::numbers::pi * kPitch * t);
        samples.push_back(static_cast<int16_t>(std::lround(sample * 32767.0)));
    }
    return EncodePcmWave(samples, 1, kRate);
}

}  // namespace ondrel::editor
