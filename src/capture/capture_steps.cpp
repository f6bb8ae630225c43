#include "capture/capture_steps.h"

namespace vorik {

namespace {

// Beside the image, a spare surface and a block made ahead are kept while each is at most this
// large: a 2560 x 1440 screen's surface. Both only save time; beside a large image they would
// make the next capture's memory the likelier to run out.
constexpr size_t kKeptBytes = size_t{16} << 20;

// A surface drawn on but not taken: kept as the spare while small.
void SetAside(CaptureCanvas& canvas, int32_t width, int32_t height) {
    if (KeepsSpareSurface(width, height)) {
        canvas.DrawnToSpare();
    } else {
        canvas.DropDrawn();
    }
}

}  // namespace

bool KeepsSpareSurface(int32_t width, int32_t height) {
    return width > 0 && height > 0 && size_t(width) * size_t(height) * 4 <= kKeptBytes;
}

bool KeepsBlockAhead(size_t bytes) {
    return bytes <= kKeptBytes;
}

bool RunCapture(CaptureCanvas& canvas, int32_t width, int32_t height, bool drawCursor) {
    // The surface the capture before last was taken on, when of this size: a new one costs its
    // making and the first write to every one of its pages. One of another size is freed first:
    // the new surface may need its memory.
    const PixelSize spare = canvas.SpareSize();
    const bool reused = spare.width == width && spare.height == height;
    if (reused) {
        canvas.SpareToDrawn();
    } else {
        canvas.DropSpare();
        if (!canvas.MakeDrawn(width, height)) return false;
    }
    if (!canvas.SelectDrawn()) {
        // Drawing would go to the device context's own surface while the copy reports success.
        canvas.EndDrawing();
        SetAside(canvas, width, height);
        return false;
    }
    // A reused surface still holds the capture before last: black first, so that a copy which
    // reports success without writing leaves black, never that picture.
    if (reused) canvas.BlackenDrawn();
    canvas.Mark("surface");
    const bool copied = canvas.CopyScreen();
    if (copied) {
        canvas.Mark("screen copy");
        // Parts of the area beyond every monitor are black, whatever the copy left there.
        canvas.BlackenOffMonitors();
        if (drawCursor) canvas.DrawCursor();
    }
    canvas.EndDrawing();
    if (!copied) {
        SetAside(canvas, width, height);
        return false;
    }
    // The image it replaces is the next capture's surface, while small.
    const PixelSize old = canvas.ImageSize();
    canvas.DrawnToImage(KeepsSpareSurface(old.width, old.height));
    return true;
}

}  // namespace vorik
