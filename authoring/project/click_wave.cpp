#include "project/click_wave.h"

#include <cmath>
#include <numbers>
#include <string_view>

namespace ondrel::editor {

namespace {

void PutText(std::vector<uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> ClickWave() {
    constexpr uint32_t kRate = 22050;
    constexpr int kSamples = 441;  // 20 ms
    constexpr double kPitch = 1800.0;
    constexpr uint32_t kDataBytes = kSamples * 2;

    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    PutLittle(out, 36 + kDataBytes, 4);
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, 1, 2);  // mono
    PutLittle(out, kRate, 4);
    PutLittle(out, kRate * 2, 4);
    PutLittle(out, 2, 2);
    PutLittle(out, 16, 2);
    PutText(out, "data");
    PutLittle(out, kDataBytes, 4);
    // A sine burst that dies away quickly sounds like a click rather than a beep.
    for (int i = 0; i < kSamples; ++i) {
        double t = static_cast<double>(i) / kRate;
        double envelope = std::exp(-t * 250.0);
        double sample = 0.6 * envelope * std::sin(2.0 * std::numbers::pi * kPitch * t);
        auto value = static_cast<int16_t>(std::lround(sample * 32767.0));
        PutLittle(out, static_cast<uint16_t>(value), 2);
    }
    return out;
}

}  // namespace ondrel::editor
