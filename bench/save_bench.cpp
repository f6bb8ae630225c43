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

#include "screen_picture.h"
#include "transg32/transg32_api.h"
#include "win/gdi.h"

namespace {

constexpr int kWidth = vorik::bench::kScreenWidth;
constexpr int kHeight = vorik::bench::kScreenHeight;
constexpr int kJpegQuality = 50;  // what the program passes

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
    // Each row is padded to a multiple of 4 bytes. At width 1920, 1920 * 3 = 5760 is already a
    // multiple; at width 5, the 15 bytes round up to 16.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    info.bmiHeader.biSizeImage = stride * static_cast<DWORD>(height);
    void* bits = nullptr;
    // BitBlt into this 24-bit section converts the DC's pixels to the file's layout. The positive
    // height makes the rows bottom row first, so bits can be written out unchanged.
    vorik::Bitmap section = vorik::MakeDibSection(info, &bits);
    vorik::MemoryDc memory(dc);
    if (!section || !memory) return false;
    {
        // The selection lasts only for this block, so the section is no longer selected when its
        // memory is read below.
        vorik::SelectGuard select(memory.Get(), section.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, dc, 0, 0, SRCCOPY)) return false;
    }
    // Makes batched GDI drawing reach the section's memory before bits is written to the file.
    GdiFlush();
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow right after the 14-byte file header and the 40-byte info header (offset
    // 54); a 24-bit picture has no colour table.
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + info.bmiHeader.biSizeImage;
    HANDLE out =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    // Returns false on a failed or short write; the && chain below stops at the first failure.
    const auto put = [out](const void* data, DWORD size) {
        DWORD wrote = 0;
        return WriteFile(out, data, size, &wrote, nullptr) && wrote == size;
    };
    const bool ok = put(&file, sizeof(file)) && put(&info.bmiHeader, sizeof(info.bmiHeader)) &&
                    put(bits, info.bmiHeader.biSizeImage);
    // The handle is closed even after a failed write, and the result is true only if both the
    // writes and the close succeeded.
    return CloseHandle(out) && ok;
}

uint64_t FileBytes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An unreadable file gives 0 bytes in the JSON instead of an error.
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    // Computed once, on the first call, and reused for every timing after that.
    static const double ticksPerMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / ticksPerMs;
}

// One benchmarked format: its JSON name, the file name added to the output folder, and a save to a
// path that returns true on success.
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
    // Defaults to 7 runs; a non-numeric or non-positive argument gives 1 run, because _wtoi
    // returns 0 for it.
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 7;
    // With a full path, this flag makes the DLL's own dependencies load from the DLL's folder
    // first.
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
    // A negative height makes the DIB top-down, matching PaintScreen, which writes the top row
    // first with one uint32_t per pixel.
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    vorik::Bitmap picture = vorik::MakeDibSection(info, &bits);
    vorik::MemoryDc memory(nullptr);
    if (!picture || !memory) return 2;
    vorik::bench::PaintScreen(static_cast<uint32_t*>(bits), kWidth, kHeight);
    vorik::SelectGuard select(memory.Get(), picture.Get());
    HDC dc = memory.Get();

    // Written once, outside the timed loop.
    if (!WriteBmp(dc, kWidth, kHeight, (folder + L"\\picture.bmp").c_str())) {
        std::fprintf(stderr, "save_bench: cannot write picture.bmp\n");
        return 2;
    }

    // For the DLL's entry points, a result of zero or below counts as success. The lambdas hold dc
    // and the entry points by reference, which is sound because they are only called within wmain.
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
    // Every run overwrites the same file, so the size reported is that of the last save.
    for (const Format& format : formats) {
        const std::wstring path = folder + format.file;
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            const bool saved = format.save(path.c_str());
            QueryPerformanceCounter(&end);
            // One failed save ends the program with exit code 1, and no JSON is printed.
            if (!saved) {
                std::fprintf(stderr, "save_bench: saving %s failed\n", format.name);
                return 1;
            }
            times.push_back(Milliseconds(start, end));
        }
        // After sorting, index size/2 is the median. With 7 runs that is index 3; with 4 runs it
        // is index 2, the upper of the two middle times.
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
