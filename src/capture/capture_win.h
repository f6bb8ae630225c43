// Taking the capture: the screen under the hole into the capture image, and the clipboard.
#pragma once

#include <windows.h>

#include <cstdint>

#include "capture/capture_math.h"
#include "win/gdi.h"

namespace vorik {

// The capture image: a persistent bitmap compatible with the screen, staged and then kept.
class CaptureSurfaces {
  public:
    // Copies the screen at the source into the capture image, the cursor drawn in for Shift
    // alone. Ends at the first step that fails, leaving the capture image as it was.
    [[nodiscard]] bool Capture(const CaptureSource& source, int16_t shift);

    // The capture image; black and empty until the first capture.
    HBITMAP Image() const { return image_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    Bitmap image_;
    int width_ = 0, height_ = 0;
};

// Told as each step of the clipboard hand-off ends, by name, so the benchmark can time the steps
// inside one hand-off. Unset, it does nothing.
struct StepMarks {
    void (*done)(void* context, const char* step) = nullptr;
    void* context = nullptr;
    void operator()(const char* step) const {
        if (done) done(context, step);
    }
};

// Opens the clipboard, trying again for about 200 ms while another program holds it.
[[nodiscard]] bool OpenClipboardPatiently(HWND owner);
bool EmptyClipboardOf(HWND owner);
// Empties the clipboard and puts a copy of the bitmap on it; busy tells whether the clipboard
// could not be opened at all.
[[nodiscard]] bool CopyBitmapToClipboard(HWND owner, HBITMAP bitmap, int width, int height,
                                         bool* busy = nullptr, const StepMarks& marks = {});

}  // namespace vorik
