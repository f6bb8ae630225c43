// dllcheck: loads TransG32.dll by full path and saves a known picture through one of its entry
// points, for the end-to-end tests.
//
//   dllcheck DLL png|jpeg|pngw|jpegw OUT WIDTH HEIGHT [--pattern P] [--quality N] [--null-dc]
//            [--null-path] [--wic-check] [--then OUT WIDTH HEIGHT PATTERN]...
//
// Each --then saves one more picture the same way after the first, in the same process (Wine
// starts slowly), and prints one more line.
//
// The picture fills a bitmap somewhat larger than WIDTH x HEIGHT, so a writer that reads too much
// or from the wrong place shows. Patterns (tests/e2e/test_transg32.py draws the same):
//   gradient (default)  RGB(x & 255, y & 255, (x * 7 + y * 3) & 255)
//   solid               RGB(0x12, 0x34, 0x56), the margin another colour
//   colours:N           colour number (y * WIDTH + x) % N of IndexedColour below
//   noise               the bytes of Noise(x, y) below
// Prints one line of JSON: {"status": N} after the call, {"error": ...} when the call could not
// be made (exit code 2), e.g. {"error": "load", "code": 126} for a missing DLL. --wic-check adds
// what Windows' own decoder (WIC) reads from the file: "wic": "exact" when it is every pixel of
// the picture, else where it differs, and "wic_format": "palette" or "other".

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "support/wic_read.h"
#include "transg32/transg32_api.h"
#include "win/gdi.h"

namespace {

constexpr int kMargin = 17;  // extra columns and rows beyond what is saved

int Fail(const char* what, unsigned long code = 0) {
    std::printf("{\"error\": \"%s\", \"code\": %lu}\n", what, code);
    return 2;
}

struct Options {
    const wchar_t* dll = nullptr;
    std::wstring kind;
    const wchar_t* out = nullptr;
    int width = 0;
    int height = 0;
    int quality = 50;
    bool nullDc = false;
    bool nullPath = false;
    bool wicCheck = false;
    std::wstring pattern = L"gradient";
    int colours = 0;  // for colours:N
    std::vector<Options> then;
};

// P (gradient, solid, colours:N or noise) into o.
bool ParsePattern(const std::wstring& p, Options& o) {
    o.pattern = p;
    if (p.rfind(L"colours:", 0) == 0) {
        o.colours = _wtoi(p.c_str() + 8);
        o.pattern = L"colours";
        return o.colours >= 1;
    }
    return p == L"gradient" || p == L"solid" || p == L"noise";
}

bool ParseOptions(int argc, wchar_t** argv, Options& o) {
    if (argc < 6) return false;
    o.dll = argv[1];
    o.kind = argv[2];
    o.out = argv[3];
    o.width = _wtoi(argv[4]);
    o.height = _wtoi(argv[5]);
    for (int i = 6; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--quality" && i + 1 < argc) {
            o.quality = _wtoi(argv[++i]);
        } else if (arg == L"--null-dc") {
            o.nullDc = true;
        } else if (arg == L"--null-path") {
            o.nullPath = true;
        } else if (arg == L"--wic-check") {
            o.wicCheck = true;
        } else if (arg == L"--pattern" && i + 1 < argc) {
            if (!ParsePattern(argv[++i], o)) return false;
        } else if (arg == L"--then" && i + 4 < argc) {
            Options next;
            next.out = argv[++i];
            next.width = _wtoi(argv[++i]);
            next.height = _wtoi(argv[++i]);
            if (!ParsePattern(argv[++i], next)) return false;
            o.then.push_back(next);
        } else {
            return false;
        }
    }
    return o.kind == L"png" || o.kind == L"jpeg" || o.kind == L"pngw" || o.kind == L"jpegw";
}

// Colour number i of the colours:N pattern: distinct for every i below 512.
DWORD IndexedColour(DWORD i) {
    return (((i * 97) & 255) << 16) | (((i * 31 + 7) & 255) << 8) | ((i >> 8) * 128 + 40);
}

DWORD Noise(DWORD x, DWORD y) {
    DWORD h = (x * 73856093u) ^ (y * 19349663u);
    h *= 2654435761u;
    return (h ^ (h >> 15)) & 0xFFFFFF;
}

// Pixel (x, y) of the picture as 0xRRGGBB.
DWORD PatternColour(const Options& o, int x, int y) {
    if (o.pattern == L"solid") return x < o.width && y < o.height ? 0x123456 : 0xFEDCBA;
    if (o.pattern == L"colours") {
        return IndexedColour(static_cast<DWORD>(y * (o.width > 0 ? o.width : 1) + x) %
                             static_cast<DWORD>(o.colours));
    }
    if (o.pattern == L"noise") return Noise(x, y);
    const DWORD r = x & 255, g = y & 255, b = (x * 7 + y * 3) & 255;
    return (r << 16) | (g << 8) | b;
}

// The test picture in a 32-bit DIB section, or null.
vorik::Bitmap DrawPicture(const Options& o) {
    const int w = (o.width > 0 ? o.width : 1) + kMargin;
    const int h = (o.height > 0 ? o.height : 1) + kMargin;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    vorik::Bitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return {};
    auto* px = static_cast<DWORD*>(bits);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = PatternColour(o, x, y);  // BGRX in memory
    }
    return bitmap;
}

// What WIC reads from the file, against the picture: JSON members to add to the result. COM is
// initialised once for the process (see wmain).
std::string WicCheck(const Options& o) {
    const vorik::testing::WicPicture decoded = vorik::testing::ReadWithWic(o.out);
    std::string verdict = "exact";
    if (!decoded.error.empty()) {
        verdict = "error " + decoded.error;
    } else if (decoded.width != static_cast<UINT>(o.width) ||
               decoded.height != static_cast<UINT>(o.height)) {
        verdict = "size " + std::to_string(decoded.width) + "x" + std::to_string(decoded.height);
    } else {
        for (int y = 0; y < o.height && verdict == "exact"; ++y) {
            for (int x = 0; x < o.width; ++x) {
                const BYTE* p = &decoded.bgr[(static_cast<size_t>(y) * o.width + x) * 3];
                const DWORD got = (DWORD{p[2]} << 16) | (DWORD{p[1]} << 8) | p[0];
                if (got != PatternColour(o, x, y)) {
                    verdict = "differs at " + std::to_string(x) + "," + std::to_string(y);
                    break;
                }
            }
        }
    }
    return ", \"wic\": \"" + verdict + "\", \"wic_format\": \"" + decoded.format + "\"";
}

// Draws the picture, saves it through the entry point and prints the line of JSON.
int SaveOne(HMODULE dll, const Options& o) {
    vorik::MemoryDc memory(nullptr);
    vorik::Bitmap picture = DrawPicture(o);
    if (!memory || !picture) return Fail("picture", GetLastError());
    vorik::SelectGuard select(memory.Get(), picture.Get());
    if (GetCurrentObject(memory.Get(), OBJ_BITMAP) != picture.Get()) return Fail("select");
    HDC dc = o.nullDc ? nullptr : memory.Get();

    // The ANSI entry points get the path in the system's code page, as the program passes it.
    std::string ansi;
    if (o.kind == L"png" || o.kind == L"jpeg") {
        BOOL lossy = FALSE;
        const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, o.out, -1, nullptr, 0,
                                          nullptr, &lossy);
        if (n <= 0 || lossy) return Fail("path not representable in the ANSI code page");
        ansi.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, o.out, -1, ansi.data(), n, nullptr,
                            nullptr);
    }
    const char* ansiPath = o.nullPath ? nullptr : ansi.c_str();
    const wchar_t* widePath = o.nullPath ? nullptr : o.out;

    short status = 0;
    const char* name = o.kind == L"png"    ? vorik::kDCSavetoPNG
                       : o.kind == L"jpeg" ? vorik::kDCSavetoJPEG
                       : o.kind == L"pngw" ? vorik::kDCSavetoPNGW
                                           : vorik::kDCSavetoJPEGW;
    bool found = false;
    if (o.kind == L"png") {
        auto save = vorik::GetEntry<vorik::DCSavetoPNGProc>(dll, name);
        if ((found = save != nullptr)) status = save(dc, o.width, o.height, ansiPath, 0);
    } else if (o.kind == L"jpeg") {
        auto save = vorik::GetEntry<vorik::DCSavetoJPEGProc>(dll, name);
        if ((found = save != nullptr)) status = save(dc, o.width, o.height, ansiPath, o.quality, 0);
    } else if (o.kind == L"pngw") {
        auto save = vorik::GetEntry<vorik::DCSavetoPNGWProc>(dll, name);
        if ((found = save != nullptr)) status = save(dc, o.width, o.height, widePath, 0);
    } else {
        auto save = vorik::GetEntry<vorik::DCSavetoJPEGWProc>(dll, name);
        if ((found = save != nullptr)) status = save(dc, o.width, o.height, widePath, o.quality, 0);
    }
    if (!found) return Fail(name, GetLastError());
    const std::string wic = o.wicCheck && status <= 0 ? WicCheck(o) : "";
    std::printf("{\"status\": %d%s}\n", status, wic.c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: dllcheck DLL png|jpeg|pngw|jpegw OUT WIDTH HEIGHT [--pattern P] "
                     "[--quality N] [--null-dc] [--null-path] [--wic-check] "
                     "[--then OUT WIDTH HEIGHT PATTERN]...\n");
        return Fail("usage");
    }
    HMODULE dll = LoadLibraryExW(o.dll, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!dll) return Fail("load", GetLastError());
    // Once for all pictures: COM's start and end are slow under Wine. The DLL's own JPEG saves
    // then find COM running on this thread, as they do in a program that uses it.
    if (o.wicCheck && FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return Fail("COM");
    }
    int result = SaveOne(dll, o);
    for (Options next : o.then) {
        if (result != 0) break;
        next.dll = o.dll;
        next.kind = o.kind;
        next.quality = o.quality;
        next.nullDc = o.nullDc;
        next.nullPath = o.nullPath;
        next.wicCheck = o.wicCheck;
        result = SaveOne(dll, next);
    }
    if (o.wicCheck) CoUninitialize();
    return result;
}
