// Writing the capture image to PNG, JPEG (through our image writer DLL) and BMP files.
#pragma once

#include <windows.h>

#include <string>

#include "common/image_format.h"
#include "transg32/transg32_api.h"
#include "win/handle.h"

namespace vorik {

class ImageFiles {
  public:
    ImageFiles() = default;
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;
    ~ImageFiles() = default;

    enum class Result {
        Saved,
        Suspect,  // the writer's status says the file may be wrong; its message was shown
        Failed,   // nothing written: no writer, a writer that fails its call, a failed BMP write
    };
    // A PNG or JPEG that may not have been written correctly shows its message. A failure is
    // left to the caller to tell.
    [[nodiscard]] Result SaveCapture(HWND owner, ImageFormat format, const std::wstring& path,
                                     HBITMAP image, int width, int height);

  private:
    bool LoadWriter();
    // PNG or JPEG, through the writer DLL.
    Result SaveThroughWriter(HWND owner, ImageFormat format, const std::wstring& path,
                             HBITMAP image, int width, int height);

    Module dll_;  // loaded at the first PNG or JPEG save, freed with this object
    bool loadTried_ = false;
    DCSavetoPNGProc png_ = nullptr;
    DCSavetoJPEGProc jpeg_ = nullptr;
    DCSavetoPNGWProc pngW_ = nullptr;
    DCSavetoJPEGWProc jpegW_ = nullptr;
};

// The message of a save that may not or could not be written, titled by its format.
void ShowSaveFailure(HWND owner, ImageFormat format);

// The whole bitmap as a Windows bitmap file, replacing any file at the path.
[[nodiscard]] bool WriteBmpFile(const std::wstring& path, HBITMAP image, int width, int height);

}  // namespace vorik
