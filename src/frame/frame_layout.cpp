#include "frame/frame_layout.h"

#include <algorithm>

#include "common/rounding.h"

namespace vorik {

FrameLayout ComputeFrameLayout(float clientWidth, float clientHeight, const Scale& scale) {
    FrameLayout l;
    l.titleStrip = {kMargin, kTitleTop, clientWidth - 2 * kMargin, kStripHeight};
    l.titleButtonBox = {clientWidth - kTitleBoxWidth - kMargin, kTitleTop, kTitleBoxWidth,
                        kTitleBoxHeight};
    float left = kMargin;
    l.captureArea = {left, kTitleTop + kStripHeight, clientWidth - 2 * left,
                     clientHeight - kStripHeight - 2 * kTitleTop};
    l.outlines[0] = l.titleStrip;
    l.outlines[1] = {0, 0, clientWidth, clientHeight};
    l.outlines[2] = l.captureArea;
    // The capture image keeps its design place; only its size follows the capture area.
    l.captureImage = {kMargin, 720, l.captureArea.width, l.captureArea.height};

    CaptureRect& c = l.capture;
    c.top = scale.ToPixels(l.captureArea.top);
    c.left = scale.ToPixels(l.captureArea.left);
    // The hole is as large as the caption says, whatever half pixel its edges fall on.
    c.bottom = c.top + PixelsOf(l.captureArea.height, scale);
    c.right = c.left + PixelsOf(l.captureArea.width, scale);
    return l;
}

int16_t PixelsOf(float twips, const Scale& scale) {
    return std::max<int16_t>(0, RoundInt16Clamped(scale.ToPixelsUnrounded(twips)));
}

std::wstring CaptionText(int width, int height, int left, int top) {
    return std::to_wstring(width) + L"x" + std::to_wstring(height) + L"   (" +
           std::to_wstring(left) + L"," + std::to_wstring(top) + L")";
}

}  // namespace vorik
