// Writing the capture image to PNG, JPEG (through our image writer DLL) and BMP files.
#pragma once

#include <windows.h>

#include <string>

#include "transg32/transg32_api.h"

namespace vorik {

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
    DCSavetoPNGProc png_ = nullptr;
    DCSavetoJPEGProc jpeg_ = nullptr;
    DCSavetoPNGWProc pngW_ = nullptr;
    DCSavetoJPEGWProc jpegW_ = nullptr;
};

// The whole bitmap as a Windows bitmap file, replacing any file at the path.
bool WriteBmpFile(const std::wstring& path, HBITMAP image, int width, int height);

}  // namespace vorik
