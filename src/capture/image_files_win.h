// Writing the capture image to PNG, JPEG (through our image writer DLL) and BMP files.
#pragma once

#include <windows.h>

#include <string>

namespace vorik {

// The image writer's entry points: pixels at a device context's origin into a file; a status
// greater than 0 means the file may not be right.
using TransG32Png = short(WINAPI*)(HDC, int, int, const char*, int);
using TransG32Jpeg = short(WINAPI*)(HDC, int, int, const char*, int, int);
using TransG32PngW = short(WINAPI*)(HDC, int, int, const wchar_t*, int);
using TransG32JpegW = short(WINAPI*)(HDC, int, int, const wchar_t*, int, int);

class ImageFiles {
  public:
    ImageFiles() = default;
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;
    ~ImageFiles();

    // Format 0 PNG, 1 JPEG, 2 BMP; any other writes nothing. A PNG or JPEG that may not have
    // been written correctly shows its message. false when nothing could be written.
    bool SaveCapture(HWND owner, int format, const std::wstring& path, HBITMAP image, int width,
                     int height);

  private:
    bool LoadWriter();
    bool SaveThroughWriter(HWND owner, bool png, const std::wstring& path, HBITMAP image, int width,
                           int height);

    HMODULE dll_ = nullptr;
    bool loadTried_ = false;
    TransG32Png png_ = nullptr;
    TransG32Jpeg jpeg_ = nullptr;
    TransG32PngW pngW_ = nullptr;
    TransG32JpegW jpegW_ = nullptr;
};

// The whole bitmap as a Windows bitmap file, replacing any file at the path.
bool WriteBmpFile(const std::wstring& path, HBITMAP image, int width, int height);

}  // namespace vorik
