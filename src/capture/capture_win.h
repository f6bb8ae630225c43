// Taking the capture: the screen under the hole into the capture image, and the clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "capture/capture_math.h"
#include "win/gdi.h"

namespace vorik {

// Told as each step of the clipboard hand-off ends, by name, so the benchmark can time the steps
// inside one hand-off. Unset, it does nothing.
struct StepMarks {
    void (*done)(void* context, const char* step) = nullptr;
    void* context = nullptr;
    void operator()(const char* step) const {
        if (done) done(context, step);
    }
};

// The capture image: a persistent bitmap compatible with the screen, staged and then kept. The
// one it replaces is kept as well and written over by the next capture of its size.
class CaptureSurfaces {
  public:
    // Copies the screen at the source into the capture image, the cursor drawn in for Shift
    // alone. Ends at the first step that fails, leaving the capture image as it was.
    [[nodiscard]] bool Capture(const CaptureSource& source, int16_t shift,
                               const StepMarks& marks = {});

    // The capture image; black and empty until the first capture.
    HBITMAP Image() const { return image_.Get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void KeepSpare(Bitmap bitmap, int width, int height);

    Bitmap image_;
    int width_ = 0, height_ = 0;
    Bitmap spare_;
    int spareWidth_ = 0, spareHeight_ = 0;
};

// Opens the clipboard, trying again for about half a second while another program holds it.
[[nodiscard]] bool OpenClipboardPatiently(HWND owner);
bool EmptyClipboardOf(HWND owner);

struct ReadyMemory;

// The clipboard hand-off of C and of the countdown's end.
class ClipboardHandOff {
  public:
    ClipboardHandOff();
    ClipboardHandOff(const ClipboardHandOff&) = delete;
    ClipboardHandOff& operator=(const ClipboardHandOff&) = delete;
    ~ClipboardHandOff();

    // Empties the clipboard and puts the bitmap's pixels on it as one 24-bit CF_DIB, from which
    // the system makes CF_BITMAP and CF_DIBV5 for programs that ask for those; busy tells
    // whether the clipboard could not be opened at all. The picture is on the clipboard when
    // this returns.
    [[nodiscard]] bool Copy(HWND owner, HBITMAP bitmap, int width, int height, bool* busy = nullptr,
                            const StepMarks& marks = {});

  private:
    // The memory for the next hand-off's DIB, made ahead of it (see the .cpp).
    std::shared_ptr<ReadyMemory> ready_;
    std::vector<uint8_t> band_;  // rows read at 32 bits, kept: fresh pages cost (see the .cpp)
};

}  // namespace vorik
