// TransG32.dll: saves the pixels at a device context's origin as a PNG file (our own encoder)
// or a JPEG file (WIC).
// The names are exported undecorated through transg32.def.

#include <windows.h>

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "filewrite/file_replace.h"
#include "transg32/com.h"
#include "transg32/dc_pixels.h"
#include "transg32/png_encoder.h"
#include "transg32/save_rules.h"
#include "transg32/status.h"
#include "transg32/transg32_api.h"
#include "transg32/wic_writer.h"

namespace vorik::transg32 {
namespace {

// PNG is ours and needs no COM; JPEG goes through WIC.
SaveStatus Encode(const DcPixels& pixels, ImageKind kind, int quality, std::vector<uint8_t>& file) {
    if (kind == ImageKind::Png) return EncodePng(pixels.Picture(), file);
    // The apartment ends before the file is written, and after every WIC object is gone.
    ComApartment com;
    if (!com.Usable()) return SaveStatus::Com;
    return EncodeImage(pixels, kind, JpegQuality(quality), file);
}

SaveStatus Save(HDC dc, int width, int height, const wchar_t* path, ImageKind kind, int quality) {
    if (!dc || !path || !*path || !Dib24Layout(width, height)) return SaveStatus::BadArgument;
    std::vector<uint8_t> file;
    {
        const std::optional<DcPixels> pixels = ReadDcPixels(dc, width, height);
        if (!pixels) return SaveStatus::ReadPixels;
        const SaveStatus encoded = Encode(*pixels, kind, quality, file);
        if (encoded != SaveStatus::Saved) return encoded;
    }
    switch (PutFileInPlace(path, file.data(), file.size(), L"~tg")) {
        case ReplaceResult::Replaced: return SaveStatus::Saved;
        case ReplaceResult::WriteFailed: return SaveStatus::WriteFile;
        case ReplaceResult::MoveFailed: return SaveStatus::Replace;
    }
    return SaveStatus::WriteFile;
}

// Nothing may be thrown across the C entry points; bad_alloc is the only exception that can come.
short SaveGuarded(HDC dc, int width, int height, const wchar_t* path, ImageKind kind, int quality) {
    try {
        return ToShort(Save(dc, width, height, path, kind, quality));
    } catch (const std::bad_alloc&) {
        return ToShort(SaveStatus::NoMemory);
    }
}

// The ANSI path as UTF-16, or empty when it is missing or not valid in the code page.
std::optional<std::wstring> FromAnsi(const char* text) {
    if (!text) return std::nullopt;
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (length <= 1) return std::nullopt;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length) !=
        length) {
        return std::nullopt;
    }
    wide.resize(static_cast<size_t>(length) - 1);  // the terminator
    return wide;
}

short SaveAnsi(HDC dc, int width, int height, const char* path, ImageKind kind, int quality) {
    try {
        const std::optional<std::wstring> wide = FromAnsi(path);
        if (!wide) return ToShort(SaveStatus::BadArgument);
        return SaveGuarded(dc, width, height, wide->c_str(), kind, quality);
    } catch (const std::bad_alloc&) {
        return ToShort(SaveStatus::NoMemory);
    }
}

}  // namespace
}  // namespace vorik::transg32

using vorik::transg32::ImageKind;

extern "C" short WINAPI DCSavetoPNGW(HDC dc, int width, int height, const wchar_t* path,
                                     int /*reserved*/) {
    return vorik::transg32::SaveGuarded(dc, width, height, path, ImageKind::Png, 0);
}

extern "C" short WINAPI DCSavetoJPEGW(HDC dc, int width, int height, const wchar_t* path,
                                      int quality, int /*reserved*/) {
    return vorik::transg32::SaveGuarded(dc, width, height, path, ImageKind::Jpeg, quality);
}

extern "C" short WINAPI DCSavetoPNG(HDC dc, int width, int height, const char* path,
                                    int /*reserved*/) {
    return vorik::transg32::SaveAnsi(dc, width, height, path, ImageKind::Png, 0);
}

extern "C" short WINAPI DCSavetoJPEG(HDC dc, int width, int height, const char* path, int quality,
                                     int /*reserved*/) {
    return vorik::transg32::SaveAnsi(dc, width, height, path, ImageKind::Jpeg, quality);
}

// The loading program calls through these types: the definitions must match them.
static_assert(std::is_same_v<decltype(&DCSavetoPNG), vorik::DCSavetoPNGProc>);
static_assert(std::is_same_v<decltype(&DCSavetoJPEG), vorik::DCSavetoJPEGProc>);
static_assert(std::is_same_v<decltype(&DCSavetoPNGW), vorik::DCSavetoPNGWProc>);
static_assert(std::is_same_v<decltype(&DCSavetoJPEGW), vorik::DCSavetoJPEGWProc>);
