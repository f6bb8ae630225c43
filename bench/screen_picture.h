// The 1920 x 1080 screenshot-like picture the save benchmarks share: title, tool and status bars,
// a list, a page of text-like glyphs, a gradient and a noisy photo. The same on every run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vorik::bench {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

namespace detail {

struct Canvas {
    uint32_t* px;  // BGRX, top row first
    int w, h;
    void Fill(int x0, int y0, int x1, int y1, uint32_t color) const {
        for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
            std::fill(px + static_cast<size_t>(y) * w + std::max(x0, 0),
                      px + static_cast<size_t>(y) * w + std::min(x1, w), color);
    }
    void Set(int x, int y, uint32_t color) const {
        if (x >= 0 && x < w && y >= 0 && y < h) px[static_cast<size_t>(y) * w + x] = color;
    }
};

inline constexpr uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// xorshift32: the same picture on every run and every machine.
struct Random {
    uint32_t state = 0x9E3779B9u;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// A line of text-like glyphs: thin high-contrast strokes in 8 x 13 cells, words apart.
inline void Text(const Canvas& c, Random& random, int x0, int y0, int x1, uint32_t ink) {
    for (int x = x0; x + 8 <= x1; x += 8) {
        if (random.Below(100) < 16) continue;  // a blank between words
        const int strokes = 2 + random.Below(3);
        for (int s = 0; s < strokes; ++s) {
            switch (random.Below(4)) {
                case 0:  // stem
                    for (int y = 2 + random.Below(3); y < 12; ++y)
                        c.Set(x + 1 + 2 * s, y0 + y, ink);
                    break;
                case 1:  // bar
                    for (int i = 1; i < 7; ++i)
                        c.Set(x + i, y0 + 4 + random.Below(2) * 3 + (s & 1) * 4, ink);
                    break;
                case 2:  // diagonal
                    for (int i = 0; i < 7; ++i)
                        c.Set(x + i, y0 + 4 + i, ink);
                    break;
                default:  // bowl
                    for (int i = 2; i < 6; ++i) {
                        c.Set(x + i, y0 + 6, ink);
                        c.Set(x + i, y0 + 11, ink);
                    }
                    for (int y = 7; y < 11; ++y) {
                        c.Set(x + 1, y0 + y, ink);
                        c.Set(x + 6, y0 + y, ink);
                    }
            }
        }
    }
}

}  // namespace detail

// Paints the picture into a 32-bit top-down DIB of width x height pixels.
inline void PaintScreen(uint32_t* px, int width, int height) {
    using namespace detail;
    const Canvas c{px, width, height};
    Random random;
    c.Fill(0, 0, c.w, c.h, Rgb(243, 243, 243));
    // Title bar, tool bar with flat buttons, status bar.
    c.Fill(0, 0, c.w, 32, Rgb(32, 32, 48));
    Text(c, random, 12, 10, 420, Rgb(235, 235, 235));
    c.Fill(0, 32, c.w, 72, Rgb(230, 230, 230));
    for (int i = 0; i < 24; ++i) {
        const int x = 8 + i * 40;
        c.Fill(x, 36, x + 32, 68, Rgb(160, 160, 160));
        c.Fill(x + 1, 37, x + 31, 67, Rgb(40 + i * 9, 120, 215 - i * 7));
    }
    c.Fill(0, c.h - 22, c.w, c.h, Rgb(0, 122, 204));
    Text(c, random, 10, c.h - 18, 700, Rgb(255, 255, 255));
    // Side bar of list entries with separators.
    c.Fill(0, 72, 280, c.h - 22, Rgb(250, 250, 250));
    c.Fill(280, 72, 281, c.h - 22, Rgb(200, 200, 200));
    for (int y = 84; y + 24 < c.h - 22; y += 24) {
        Text(c, random, 16, y, 16 + 40 + random.Below(200), Rgb(20, 20, 20));
        c.Fill(8, y + 19, 272, y + 20, Rgb(228, 228, 228));
    }
    // A document page of paragraphs.
    c.Fill(300, 88, 1300, c.h - 30, Rgb(255, 255, 255));
    for (int y = 110; y + 20 < c.h - 40; y += 20) {
        if (random.Below(8) == 0) continue;  // paragraph gap
        Text(c, random, 330, y, 1270 - random.Below(300), Rgb(30, 30, 30));
    }
    // A gradient panel.
    for (int y = 88; y < 400; ++y)
        for (int x = 1320; x < 1900; ++x)
            c.Set(x, y, Rgb((x - 1320) * 255 / 580, (y - 88) * 255 / 312, 160));
    // A photo: smooth shapes with sensor-like noise.
    for (int y = 420; y < c.h - 30; ++y) {
        for (int x = 1320; x < 1900; ++x) {
            const double u = (x - 1320) / 580.0, v = (y - 420) / 630.0;
            const double base =
                0.5 + 0.25 * std::sin(9 * u + 3 * v) + 0.2 * std::cos(7 * v - 4 * u * v);
            const int n = random.Below(33) - 16;
            c.Set(x, y,
                  Rgb(Clamp255(static_cast<int>(230 * base * (1 - 0.4 * v)) + n),
                      Clamp255(static_cast<int>(200 * base * (0.6 + 0.4 * u)) + n / 2),
                      Clamp255(static_cast<int>(120 + 100 * v * base) + n)));
        }
    }
}

}  // namespace vorik::bench
