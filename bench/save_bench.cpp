// save_bench: times TransG32.dll's PNG and JPEG saves, and a plain 24-bit BMP writer standing
// for the program's own, on a 1920 x 1080 screenshot-like picture.
//
//   save_bench DLL OUT-FOLDER [RUNS]
//
// Writes OUT-FOLDER\picture.bmp (the picture, for other encoders to start from) and prints the
// median and fastest time and the file size per format as one line of JSON.

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "transg32/transg32_api.h"
#include "win/gdi.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kJpegQuality = 50;  // what the program passes

// ------------------------------------------------------------------ the picture ---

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

constexpr uint32_t Rgb(int r, int g, int b) {
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
           static_cast<uint32_t>(b);
}

int Clamp255(int v) {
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
void Text(const Canvas& c, Random& random, int x0, int y0, int x1, uint32_t ink) {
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

void Paint(const Canvas& c) {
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

// ------------------------------------------------------------------- the writers ---

// The stand-in for the program's BMP writer: the DC's pixels, bottom row first, 24 bits.
bool WriteBmp(HDC dc, int width, int height, const wchar_t* path) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(height);
    void* bits = nullptr;
    vorik::Bitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    vorik::MemoryDc memory(dc);
    if (!section || !memory) return false;
    {
        vorik::SelectGuard select(memory.Get(), section.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, dc, 0, 0, SRCCOPY)) return false;
    }
    GdiFlush();
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
    HANDLE out =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    const auto put = [out](const void* data, DWORD size) {
        DWORD wrote = 0;
        return WriteFile(out, data, size, &wrote, nullptr) && wrote == size;
    };
    const bool ok = put(&file, sizeof(file)) && put(&info.bmiHeader, sizeof(info.bmiHeader)) &&
                    put(bits, info.bmiHeader.biSizeImage);
    return CloseHandle(out) && ok;
}

uint64_t FileBytes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static const double ticksPerMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / ticksPerMs;
}

struct Format {
    const char* name;
    const wchar_t* file;
    std::function<bool(const wchar_t*)> save;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: save_bench DLL OUT-FOLDER [RUNS]\n");
        return 2;
    }
    const std::wstring folder = argv[2];
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 7;
    HMODULE dll = LoadLibraryExW(argv[1], nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!dll) {
        std::fprintf(stderr, "save_bench: cannot load the DLL (%lu)\n", GetLastError());
        return 2;
    }
    const auto png = vorik::GetEntry<vorik::DCSavetoPNGWProc>(dll, vorik::kDCSavetoPNGW);
    const auto jpeg = vorik::GetEntry<vorik::DCSavetoJPEGWProc>(dll, vorik::kDCSavetoJPEGW);
    if (!png || !jpeg) {
        std::fprintf(stderr, "save_bench: the DLL lacks an entry point\n");
        return 2;
    }

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    vorik::Bitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    vorik::MemoryDc memory(nullptr);
    if (!picture || !memory) return 2;
    Paint(Canvas{static_cast<uint32_t*>(bits), kWidth, kHeight});
    vorik::SelectGuard select(memory.Get(), picture.Get());
    HDC dc = memory.Get();

    if (!WriteBmp(dc, kWidth, kHeight, (folder + L"\\picture.bmp").c_str())) {
        std::fprintf(stderr, "save_bench: cannot write picture.bmp\n");
        return 2;
    }

    const Format formats[] = {
        {"png", L"\\bench.png",
         [&](const wchar_t* p) { return png(dc, kWidth, kHeight, p, 0) <= 0; }},
        {"jpeg", L"\\bench.jpg",
         [&](const wchar_t* p) { return jpeg(dc, kWidth, kHeight, p, kJpegQuality, 0) <= 0; }},
        {"bmp", L"\\bench.bmp", [&](const wchar_t* p) { return WriteBmp(dc, kWidth, kHeight, p); }},
    };
    std::string json = "{\"width\": " + std::to_string(kWidth) +
                       ", \"height\": " + std::to_string(kHeight) +
                       ", \"runs\": " + std::to_string(runs) + ", \"formats\": [";
    for (const Format& format : formats) {
        const std::wstring path = folder + format.file;
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            const bool saved = format.save(path.c_str());
            QueryPerformanceCounter(&end);
            if (!saved) {
                std::fprintf(stderr, "save_bench: saving %s failed\n", format.name);
                return 1;
            }
            times.push_back(Milliseconds(start, end));
        }
        std::sort(times.begin(), times.end());
        char entry[256];
        std::snprintf(
            entry, sizeof entry,
            "%s{\"format\": \"%s\", \"median_ms\": %.2f, \"min_ms\": %.2f, \"bytes\": %llu}",
            &format == formats ? "" : ", ", format.name, times[times.size() / 2], times.front(),
            static_cast<unsigned long long>(FileBytes(path)));
        json += entry;
    }
    std::printf("%s]}\n", json.c_str());
    return 0;
}
