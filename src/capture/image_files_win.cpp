#include "capture/image_files_win.h"

#include "capture/capture_math.h"

#include <cstring>
#include <vector>

#include "win/files.h"
#include "win/gdi.h"
#include "win/modal.h"
#include "win/program_folder.h"
#include "win/text.h"

namespace vorik {
namespace {

constexpr int kJpegQuality = 50;

}  // namespace

bool ImageFiles::LoadWriter() {
    if (loadTried_) return dll_.Valid();
    loadTried_ = true;
    // Only our own folder: a file of that name elsewhere on the search path is never loaded.
    std::wstring path = ProgramFolder() + L"\\TransG32.dll";
    dll_ = Module(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    if (!dll_) return false;
    png_ = GetEntry<DCSavetoPNGProc>(dll_.Get(), kDCSavetoPNG);
    jpeg_ = GetEntry<DCSavetoJPEGProc>(dll_.Get(), kDCSavetoJPEG);
    pngW_ = GetEntry<DCSavetoPNGWProc>(dll_.Get(), kDCSavetoPNGW);
    jpegW_ = GetEntry<DCSavetoJPEGWProc>(dll_.Get(), kDCSavetoJPEGW);
    return true;
}

ImageFiles::Result ImageFiles::SaveThroughWriter(HWND owner, ImageFormat format,
                                                 const std::wstring& path, HBITMAP image, int width,
                                                 int height) {
    if (!LoadWriter() || !image) return Result::Failed;
    const bool png = format == ImageFormat::Png;  // else JPEG
    MemoryDc dc(nullptr);
    if (!dc) return Result::Failed;
    SelectGuard select(dc.Get(), image);
    short status = 0;
    // The wide entry points keep every character of the path; the ANSI ones are the fallback.
    if (png && pngW_) {
        status = pngW_(dc.Get(), width, height, path.c_str(), 0);
    } else if (png && png_) {
        status = png_(dc.Get(), width, height, WideToAnsi(path).c_str(), 0);
    } else if (!png && jpegW_) {
        status = jpegW_(dc.Get(), width, height, path.c_str(), kJpegQuality, 0);
    } else if (!png && jpeg_) {
        status = jpeg_(dc.Get(), width, height, WideToAnsi(path).c_str(), kJpegQuality, 0);
    } else {
        return Result::Failed;  // a writer without its entry points
    }
    if (status > 0) {
        ShowSaveFailure(owner, format);
        return Result::Suspect;
    }
    // A success with no file behind it is a failing call all the same.
    DWORD attributes = GetFileAttributesW(path.c_str());
    bool written =
        attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    return written ? Result::Saved : Result::Failed;
}

ImageFiles::Result ImageFiles::SaveCapture(HWND owner, ImageFormat format, const std::wstring& path,
                                           HBITMAP image, int width, int height) {
    switch (format) {
        case ImageFormat::Png:
        case ImageFormat::Jpeg: return SaveThroughWriter(owner, format, path, image, width, height);
        case ImageFormat::Bmp:
            return WriteBmpFile(path, image, width, height) ? Result::Saved : Result::Failed;
    }
    return Result::Failed;
}

void ShowSaveFailure(HWND owner, ImageFormat format) {
    static const wchar_t* const kTitles[] = {L"png保存", L"jpg保存", L"bmp保存"};
    ShowMessage(owner, L"正しく保存できていない可能性があります",
                kTitles[static_cast<size_t>(format)], MB_OK | MB_ICONERROR);
}

bool WriteBmpFile(const std::wstring& path, HBITMAP image, int width, int height) {
    // 24 bits per pixel, bottom-up rows padded to four bytes: what every reader takes. Sizes in
    // 64 bits first: a picture whose file would not fit the header's 32 bits is not written.
    const std::optional<Dib24Layout> layout = Dib24LayoutFor(
        width, height, static_cast<uint32_t>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)));
    if (!image || !layout) return false;
    BITMAPINFO info{};
    BITMAPINFOHEADER& header = info.bmiHeader;
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(layout->pixelBytes);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;

    std::vector<char> bytes(file.bfSize);
    WindowDc screen(nullptr);
    if (!screen || GetDIBits(screen.Get(), image, 0, height, bytes.data() + file.bfOffBits, &info,
                             DIB_RGB_COLORS) != height) {
        return false;
    }
    header.biSizeImage = static_cast<DWORD>(layout->pixelBytes);  // GetDIBits may rewrite it
    memcpy(bytes.data(), &file, sizeof(file));
    memcpy(bytes.data() + sizeof(file), &header, sizeof(header));
    return WriteFileReplacing(path, bytes);
}

}  // namespace vorik
