// The order of one capture's steps and what is kept between captures, apart from the platform's
// drawing calls, so a test can play the screen and the surfaces and make any step fail.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/geometry.h"

namespace vorik {

// The surfaces of the capture: the image (the last capture), a spare (a surface kept to be
// drawn on again by the next capture of its size) and the one being drawn. Each call is one
// platform step; the bool ones tell whether the system did it.
class CaptureCanvas {
  public:
    virtual ~CaptureCanvas() = default;

    virtual PixelSize ImageSize() const = 0;  // 0 x 0 when there is none
    virtual PixelSize SpareSize() const = 0;
    virtual void DropSpare() = 0;
    virtual void SpareToDrawn() = 0;  // the drawn one must be empty
    [[nodiscard]] virtual bool MakeDrawn(int32_t width, int32_t height) = 0;
    // Selects the drawn surface into the staging device context, or fails, leaving the context's
    // own surface there.
    [[nodiscard]] virtual bool SelectDrawn() = 0;
    virtual void BlackenDrawn() = 0;        // every pixel of the selected surface
    virtual void BlackenOffMonitors() = 0;  // the parts no monitor shows, on the selected one
    [[nodiscard]] virtual bool CopyScreen() = 0;
    virtual void DrawCursor() = 0;
    virtual void EndDrawing() = 0;    // deselects it and lets batched drawing finish
    virtual void DrawnToSpare() = 0;  // the spare must be empty
    virtual void DropDrawn() = 0;
    // The drawn surface becomes the image; the old image becomes the spare (which must be
    // empty), or is freed.
    virtual void DrawnToImage(bool oldImageToSpare) = 0;
    // Told as a step ends, by name, for the benchmark's timing.
    virtual void Mark(const char* step) { (void)step; }
};

// Whether a spare surface of that size is kept for the next capture.
bool KeepsSpareSurface(int32_t width, int32_t height);
// Whether the clipboard's block of that many bytes is made ahead of the next hand-off.
bool KeepsBlockAhead(size_t bytes);

// Copies the screen into a new capture image of width x height, the cursor drawn in when asked.
// Either the image is the screen as it is now, or the capture fails and the image stays as it
// was: never a picture left on a reused surface.
[[nodiscard]] bool RunCapture(CaptureCanvas& canvas, int32_t width, int32_t height,
                              bool drawCursor);

}  // namespace vorik
