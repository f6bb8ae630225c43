#include "capture/capture_steps.h"

namespace vorik {

bool KeepsSpareSurface(int32_t, int32_t) {
    return true;
}

bool KeepsBlockAhead(size_t) {
    return true;
}

bool RunCapture(CaptureCanvas& canvas, int32_t width, int32_t height, bool drawCursor) {
    // The surface the capture before last was taken on, when of this size: a new one costs its
    // making and the first write to every one of its pages.
    const PixelSize spare = canvas.SpareSize();
    if (spare.width == width && spare.height == height) {
        canvas.SpareToDrawn();
    } else if (!canvas.MakeDrawn(width, height)) {
        return false;
    }
    (void)canvas.SelectDrawn();
    // Parts of the area beyond every monitor are not copied: they are black.
    canvas.BlackenOffMonitors();
    canvas.Mark("surface");
    if (!canvas.CopyScreen()) {
        canvas.EndDrawing();
        canvas.DropSpare();
        canvas.DrawnToSpare();
        return false;
    }
    canvas.Mark("screen copy");
    if (drawCursor) canvas.DrawCursor();
    canvas.EndDrawing();
    canvas.DropSpare();
    canvas.DrawnToImage(true);
    return true;
}

}  // namespace vorik
