#include "frame/title_colours.h"

#include <algorithm>
#include <cmath>

namespace vorik {
namespace {

constexpr uint32_t kDefaultAccent = 0x00D77800;  // RGB(0, 120, 215)
constexpr uint32_t kGrey = 0x00808080;

int Red(uint32_t c) {
    return c & 0xFF;
}
int Green(uint32_t c) {
    return (c >> 8) & 0xFF;
}
int Blue(uint32_t c) {
    return (c >> 16) & 0xFF;
}
uint32_t Colour(int r, int g, int b) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b) << 16;
}

double Luminance(uint32_t c) {
    auto linear = [](int channel) {
        double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(Red(c)) + 0.7152 * linear(Green(c)) + 0.0722 * linear(Blue(c));
}

// Part of the way from one colour to another.
uint32_t Towards(uint32_t from, uint32_t to, double part) {
    auto mix = [part](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * part));
    };
    return Colour(mix(Red(from), Red(to)), mix(Green(from), Green(to)),
                  mix(Blue(from), Blue(to)));
}

// Darker (under light text) or lighter (under dark text) in small steps until the text reads.
uint32_t Readable(uint32_t background, uint32_t text) {
    const uint32_t away = Luminance(text) > 0.5 ? 0 : 0x00FFFFFF;
    for (int step = 0; step < 64 && ContrastRatio(background, text) < kTitleContrast; ++step)
        background = Towards(background, away, 0.08);
    return ContrastRatio(background, text) < kTitleContrast ? away : background;
}

}  // namespace

double ContrastRatio(uint32_t a, uint32_t b) {
    double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TitleColours ChooseTitleColours(const TitleColourSource& source, uint32_t textColour) {
    if (source.systemCaptionColours) return source.system;
    const uint32_t accent = source.accent.value_or(kDefaultAccent) & 0x00FFFFFF;
    return {Readable(Towards(accent, kGrey, 0.6), textColour), Readable(accent, textColour)};
}

}  // namespace vorik
