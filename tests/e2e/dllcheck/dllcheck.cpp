// dllcheck: loads TransG32.dll by full path and saves a known picture through one of its entry
// points, for the end-to-end tests.
//
//   dllcheck DLL png|jpeg|pngw|jpegw OUT WIDTH HEIGHT [--quality N] [--null-dc] [--null-path]
//
// The picture, pixel (x, y) = RGB(x & 255, y & 255, (x * 7 + y * 3) & 255), fills a bitmap
// somewhat larger than WIDTH x HEIGHT, so a writer that reads too much or from the wrong place
// shows. Prints one line of JSON: {"status": N} after the call, {"error": ...} when the call
// could not be made (exit code 2), e.g. {"error": "load", "code": 126} for a missing DLL.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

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
};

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
        } else {
            return false;
        }
    }
    return o.kind == L"png" || o.kind == L"jpeg" || o.kind == L"pngw" || o.kind == L"jpegw";
}

// The test picture in a 32-bit DIB section, or null.
vorik::Bitmap DrawPicture(int width, int height) {
    const int w = (width > 0 ? width : 1) + kMargin;
    const int h = (height > 0 ? height : 1) + kMargin;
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
        for (int x = 0; x < w; ++x) {
            const DWORD r = x & 255, g = y & 255, b = (x * 7 + y * 3) & 255;
            px[static_cast<size_t>(y) * w + x] = (r << 16) | (g << 8) | b;  // BGRX in memory
        }
    }
    return bitmap;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: dllcheck DLL png|jpeg|pngw|jpegw OUT WIDTH HEIGHT [--quality N] "
                     "[--null-dc] [--null-path]\n");
        return Fail("usage");
    }
    HMODULE dll = LoadLibraryExW(o.dll, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!dll) return Fail("load", GetLastError());

    vorik::MemoryDc memory(nullptr);
    vorik::Bitmap picture = DrawPicture(o.width, o.height);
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
    std::printf("{\"status\": %d}\n", status);
    return 0;
}
