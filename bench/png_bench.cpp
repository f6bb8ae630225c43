// png_bench: our PNG encoder against a plain WIC PNG encode of the same pixels, in one process.
//
//   png_bench grab OUT.bmp LEFT TOP WIDTH HEIGHT
//       copies that screen rectangle into a 24-bit BMP (the corpus of real screenshots)
//   png_bench run OUT-FOLDER RUNS [--deflate LEVEL,STRATEGY[,CHAIN[,BANDS[,MEMORY]]]]...
//                 [--synthetic] [NAME=FILE.bmp]...
//       per picture: reads its pixels from a device context once, as the DLL does, then encodes
//       them RUNS times with each encoder, alternating; prints one line of JSON per picture with
//       the median and fastest times and the sizes, and checks that WIC decodes our file to
//       exactly the pixels. --synthetic adds the 1920 x 1080 picture of bench/screen_picture.h.
//       Each --deflate adds one more of our encoders with those zlib settings (for tuning; CHAIN
//       as in DeflateSettings, 0 or left out for zlib's own parameters of the level; BANDS 0 or
//       left out for the encoder's own count, 1 for a single thread; MEMORY zlib's memLevel).
//
// Times cover the encoding only: reading the DC and writing the file are the same for both.

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "screen_picture.h"
#include "support/wic_read.h"
#include "transg32/dc_pixels.h"
#include "transg32/gdi_owner.h"
#include "transg32/png_encoder.h"
#include "transg32/wic_writer.h"

namespace {

using vorik::transg32::CompatibleDc;
using vorik::transg32::DcPixels;
using vorik::transg32::DibBitmap;
using vorik::transg32::Selection;

// Converts a QueryPerformanceCounter difference to milliseconds. The counter frequency is read
// once, on the first call. For example, at 10,000,000 ticks a second there are 10,000 ticks per
// millisecond, so a difference of 25,000 ticks gives 2.5 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    static const double ticksPerMs = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart) / 1000.0;
    }();
    return static_cast<double>(to.QuadPart - from.QuadPart) / ticksPerMs;
}

// Writes the whole buffer with a single WriteFile call, replacing any file already there. It
// counts as success only if every byte went out and the handle then closed. CloseHandle is called
// before ok is tested, so the handle is closed on every path that opened it.
bool WriteFileBytes(const std::wstring& path, const void* data, size_t size) {
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return false;
    DWORD wrote = 0;
    const bool ok =
        WriteFile(out, data, static_cast<DWORD>(size), &wrote, nullptr) && wrote == size;
    return CloseHandle(out) && ok;
}

// A 24-bit bottom-up BMP of the pixels (top-down rows, stride apart).
bool WriteBmp(const std::wstring& path, const DcPixels& pixels) {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = pixels.width;
    info.biHeight = pixels.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    // The file's rows are copied stride bytes apart with no repacking, so the stride must already
    // be the row pitch a 24-bit BMP reader expects for this width.
    info.biSizeImage = pixels.layout.bytes;
    file.bfType = 0x4D42;  // "BM"
    // The pixels start right after the two headers: 14 + 40 = 54 bytes in.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<uint8_t> bytes(file.bfSize);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    // A positive biHeight makes the file bottom-up, so the rows are flipped. With a height of 3,
    // file row 0 gets pixel row 2 and file row 2 gets pixel row 0.
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(bytes.data() + file.bfOffBits + static_cast<size_t>(y) * pixels.layout.stride,
                    pixels.bits + static_cast<size_t>(pixels.height - 1 - y) * pixels.layout.stride,
                    pixels.layout.stride);
    }
    return WriteFileBytes(path, bytes.data(), bytes.size());
}

// Returns 0 when the BMP is written and 2 on any failure: no screen DC, a failed surface or blit,
// a failed read, or a failed write. The rectangle is copied at (left, top) into a 32-bit DIB
// section and then read back through the same path Run uses.
int Grab(const std::wstring& out, int left, int top, int width, int height) {
    HDC screen = GetDC(nullptr);
    if (!screen) return 2;
    CompatibleDc memory(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so its row 0 is the top row of the screen
    // rectangle.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    DibBitmap shot(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bool copied = false;
    if (memory && shot) {
        Selection select(memory.Get(), shot.Get());
        copied = BitBlt(memory.Get(), 0, 0, width, height, screen, left, top, SRCCOPY) != FALSE;
    }
    // The screen DC is no longer needed after the blit. The compatible memory DC made from it
    // still holds the copy.
    ReleaseDC(nullptr, screen);
    if (!copied) return 2;
    // The bitmap is selected again inside this lambda, because the earlier selection ended with
    // its block.
    const std::optional<DcPixels> pixels = [&] {
        Selection select(memory.Get(), shot.Get());
        return vorik::transg32::ReadDcPixels(memory.Get(), width, height);
    }();
    return pixels && WriteBmp(out, *pixels) ? 0 : 2;
}

// One input picture: a name used in the JSON and in the output file names, the bitmap it owns, and
// its size.
struct Picture {
    std::string name;
    DibBitmap bitmap;
    int width = 0;
    int height = 0;
};

// LR_CREATEDIBSECTION loads the file as a DIB section. The size is then taken from the loaded
// bitmap rather than parsed from the file.
std::optional<Picture> LoadBmp(const std::string& name, const std::wstring& path) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                     LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return std::nullopt;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    return Picture{name, DibBitmap(bitmap), info.bmWidth, info.bmHeight};
}

// Builds the 1920 x 1080 test picture as a 32-bit top-down DIB section. PaintScreen draws straight
// into the section's bits.
std::optional<Picture> Synthetic() {
    using vorik::bench::kScreenHeight;
    using vorik::bench::kScreenWidth;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kScreenWidth;
    info.bmiHeader.biHeight = -kScreenHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return std::nullopt;
    vorik::bench::PaintScreen(static_cast<uint32_t*>(bits), kScreenWidth, kScreenHeight);
    return Picture{"synthetic-1920x1080", DibBitmap(bitmap), kScreenWidth, kScreenHeight};
}

// ms gets one time per run. file is the buffer each of that encoder's runs encodes into.
struct Timing {
    std::vector<double> ms;
    std::vector<uint8_t> file;
    // Sorts ms in place and takes the upper middle value. With 4 runs that is index 2 of the
    // sorted times. ms must not be empty; wmain keeps runs at 1 or more.
    double Median() {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
};

std::string Widen(const std::wstring& text) {
    return std::string(text.begin(), text.end());  // names are ASCII
}

// What our file holds: "palette N bit" or "rgb".
std::string Kind(const std::vector<uint8_t>& png) {
    // In a PNG, the 8-byte signature and the IHDR length, type, width and height end at byte 24.
    // Byte 24 is the bit depth and byte 25 is the colour type, where 3 means indexed.
    if (png.size() < 26) return "?";
    return png[25] == 3 ? "palette " + std::to_string(png[24]) + " bit" : "rgb";
}

// Whether WIC reads file back as exactly the DC's pixels.
bool ReadsBackExactly(const std::wstring& path, const DcPixels& pixels) {
    // Any decode error or size mismatch counts as a failure.
    const vorik::testing::WicPicture decoded = vorik::testing::ReadWithWic(path.c_str());
    if (!decoded.error.empty() || decoded.width != static_cast<UINT>(pixels.width) ||
        decoded.height != static_cast<UINT>(pixels.height)) {
        return false;
    }
    // Only width × 3 bytes per row are compared, because the decoded rows are packed while the
    // DC's rows are stride apart. With a width of 5, 15 bytes are checked per row, and any padding
    // beyond them in the stride is skipped.
    const size_t row = static_cast<size_t>(pixels.width) * 3;
    for (int y = 0; y < pixels.height; ++y) {
        if (std::memcmp(decoded.bgr.data() + row * y,
                        pixels.bits + static_cast<size_t>(y) * pixels.layout.stride, row) != 0) {
            return false;
        }
    }
    return true;
}

int Run(const std::wstring& folder, int runs,
        const std::vector<vorik::transg32::DeflateSettings>& ours, std::vector<Picture>& pictures) {
    // Pictures are handled in command-line order, and each prints its JSON line as soon as it is
    // done. The first failure stops the whole run.
    for (Picture& picture : pictures) {
        // A memory DC compatible with the screen, into which the picture's bitmap is selected just
        // long enough to read its pixels once.
        CompatibleDc memory(nullptr);
        if (!memory) return 2;
        const std::optional<DcPixels> pixels = [&] {
            Selection select(memory.Get(), picture.bitmap.Get());
            return vorik::transg32::ReadDcPixels(memory.Get(), picture.width, picture.height);
        }();
        if (!pixels) {
            std::fprintf(stderr, "png_bench: cannot read %s\n", picture.name.c_str());
            return 2;
        }
        // timings[e] matches ours[e], and the extra last slot holds the WIC encoder's results.
        std::vector<Timing> timings(ours.size() + 1);  // the last one is WIC's
        for (int r = 0; r < runs; ++r) {
            for (size_t e = 0; e < timings.size(); ++e) {
                // Alternate which encoder goes first, so neither always finds the caches warm.
                const size_t which = r % 2 ? timings.size() - 1 - e : e;
                Timing& timing = timings[which];
                LARGE_INTEGER start, end;
                QueryPerformanceCounter(&start);
                // Both encoders get the same pixels read above. Only the encode call itself falls
                // between the two counter reads.
                const auto status =
                    which < ours.size()
                        ? vorik::transg32::EncodePng(pixels->Picture(), timing.file, ours[which])
                        : vorik::transg32::EncodeImage(*pixels, vorik::transg32::ImageKind::Png,
                                                       0.0f, timing.file);
                QueryPerformanceCounter(&end);
                if (status != vorik::transg32::SaveStatus::Saved) {
                    std::fprintf(stderr, "png_bench: encoder %zu failed on %s\n", which,
                                 picture.name.c_str());
                    return 1;
                }
                timing.ms.push_back(Milliseconds(start, end));
            }
        }
        // Output files are named FOLDER\NAME.wic.png and FOLDER\NAME.oursN.png, where N is the
        // index of the settings in ours.
        const std::wstring base =
            folder + L"\\" + std::wstring(picture.name.begin(), picture.name.end());
        Timing& wic = timings.back();
        WriteFileBytes(base + L".wic.png", wic.file.data(), wic.file.size());
        std::string line = "{\"name\": \"" + picture.name +
                           "\", \"width\": " + std::to_string(picture.width) +
                           ", \"height\": " + std::to_string(picture.height);
        char number[256];
        std::snprintf(number, sizeof number,
                      ", \"wic_ms\": %.3f, \"wic_min_ms\": %.3f, \"wic_bytes\": %zu, \"ours\": [",
                      wic.Median(), wic.ms.front(), wic.file.size());
        line += number;
        for (size_t e = 0; e < ours.size(); ++e) {
            Timing& timing = timings[e];
            const std::wstring path = base + L".ours" + std::to_wstring(e) + L".png";
            // Because of the short-circuit, the WIC read-back runs only when the file was written.
            // exact therefore means both the write and the pixel match succeeded.
            const bool exact = WriteFileBytes(path, timing.file.data(), timing.file.size()) &&
                               ReadsBackExactly(path, *pixels);
            std::snprintf(number, sizeof number,
                          "%s{\"level\": %d, \"strategy\": %d, \"chain\": %d, \"bands\": %d, "
                          "\"memory\": %d, \"ms\": %.3f, \"min_ms\": %.3f, "
                          "\"bytes\": %zu, \"exact\": %s, \"kind\": \"",
                          e ? ", " : "", ours[e].level, ours[e].strategy, ours[e].maxChain,
                          ours[e].bands, ours[e].memoryLevel, timing.Median(), timing.ms.front(),
                          timing.file.size(), exact ? "true" : "false");
            line += number + Kind(timing.file) + "\"}";
        }
        std::printf("%s]}\n", line.c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // grab needs exactly its five operands. Anything else falls through to run or to the usage
    // message.
    if (argc == 7 && std::wstring(argv[1]) == L"grab") {
        return Grab(argv[2], _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5]), _wtoi(argv[6]));
    }
    if (argc < 4 || std::wstring(argv[1]) != L"run") {
        std::fprintf(stderr,
                     "usage: png_bench grab OUT.bmp LEFT TOP WIDTH HEIGHT\n"
                     "       png_bench run OUT-FOLDER RUNS "
                     "[--deflate LEVEL,STRATEGY[,CHAIN[,BANDS[,MEMORY]]]]... "
                     "[--synthetic] [NAME=FILE.bmp]...\n");
        return 2;
    }
    const std::wstring folder = argv[2];
    // runs is raised to at least 1, so every Timing gets a time and Median never reads an empty
    // vector.
    const int runs = std::max(1, _wtoi(argv[3]));
    std::vector<vorik::transg32::DeflateSettings> ours = {{}};  // the DLL's own settings first
    std::vector<Picture> pictures;
    for (int i = 4; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--deflate" && i + 1 < argc) {
            vorik::transg32::DeflateSettings settings;
            // CHAIN is set to 0 before parsing, so leaving it out means zlib's own parameters.
            // BANDS and MEMORY keep their defaults when left out. For example, "--deflate 6,0"
            // sets level 6, strategy 0 and chain 0. Fewer than two numbers is an error.
            settings.maxChain = 0;
            if (swscanf(argv[++i], L"%d,%d,%d,%d,%d", &settings.level, &settings.strategy,
                        &settings.maxChain, &settings.bands, &settings.memoryLevel) < 2) {
                return 2;
            }
            ours.push_back(settings);
        } else if (arg == L"--synthetic") {
            std::optional<Picture> picture = Synthetic();
            if (!picture) return 2;
            pictures.push_back(std::move(*picture));
        } else {
            // The argument is split at the first '='. For example, "ui=shots\a.bmp" names the
            // picture "ui" and loads shots\a.bmp.
            const size_t equals = arg.find(L'=');
            if (equals == std::wstring::npos) return 2;
            std::optional<Picture> picture =
                LoadBmp(Widen(arg.substr(0, equals)), arg.substr(equals + 1));
            if (!picture) {
                std::fprintf(stderr, "png_bench: cannot load %s\n", Widen(arg).c_str());
                return 2;
            }
            pictures.push_back(std::move(*picture));
        }
    }
    // WIC is a COM library, so COM is set up before any encoding or read-back. grab has already
    // returned by this point and never initialises COM.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 2;
    const int result = Run(folder, runs, ours, pictures);
    CoUninitialize();
    return result;
}
