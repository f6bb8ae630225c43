// Taking the capture: the screen under the hole into the capture image, and the clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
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

// The capture image: a persistent 32-bit bitmap whose pixels the program reads in place, staged
// and then kept. The one it replaces is kept as well, while small, and drawn on by the next capture
// of its size.
class CaptureSurfaces {
  public:
    // Copies the screen at the source into the capture image, the cursor drawn in for Shift
    // alone. Ends at the first step that fails, leaving the capture image as it was.
    [[nodiscard]] bool Capture(const CaptureSource& source, int16_t shift,
                               const StepMarks& marks = {});

    // The capture image; none until the first capture.
    HBITMAP Image() const { return image_.bitmap.Get(); }
    // Its rows, read in place: the bottom one first, 4 bytes a pixel (blue, green, red, unused).
    const uint8_t* Pixels() const { return image_.bits; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    // The bytes of pixels kept beside the image for the next capture.
    size_t SpareBytes() const { return size_t(spare_.width) * size_t(spare_.height) * 4; }

  private:
    struct Surface {
        Bitmap bitmap;
        const uint8_t* bits = nullptr;
        int width = 0, height = 0;
        Surface() = default;
        Surface(Surface&& other) noexcept { *this = std::move(other); }
        Surface& operator=(Surface&& other) noexcept {
            bitmap = std::move(other.bitmap);
            bits = std::exchange(other.bits, nullptr);
            width = std::exchange(other.width, 0);
            height = std::exchange(other.height, 0);
            return *this;
        }
    };
    static Surface NewSurface(int width, int height);
    class Canvas;

    std::unique_ptr<MemoryDc> staging_;  // kept: making one costs as much as a small copy
    Surface image_, spare_;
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

    // Empties the clipboard and puts the capture image on it as one 24-bit CF_DIB, from which
    // the system makes CF_BITMAP and CF_DIBV5 for programs that ask for those; busy tells
    // whether the clipboard could not be opened at all. The picture is on the clipboard when
    // this returns.
    [[nodiscard]] bool Copy(HWND owner, const CaptureSurfaces& image, bool* busy = nullptr,
                            const StepMarks& marks = {});

    // The bytes of the block made ahead for the next hand-off, 0 when there is none; and how
    // many hand-offs found theirs made ahead, for the benchmark.
    size_t ReadyBytes() const;
    size_t ReadyTaken() const { return readyTaken_; }

  private:
    // The memory for the next hand-off's DIB, made ahead of it (see the .cpp).
    std::shared_ptr<ReadyMemory> ready_;
    size_t readyTaken_ = 0;
};

}  // namespace vorik
