// What the key pad and the viewer tell a screen reader: the pad's eight buttons, the viewer's
// picture.
#pragma once

#include <string>
#include <vector>

#include "common/accessible_button.h"

namespace vorik {

// The left edge of the pad's slot k in a strip `width` pixels wide: slot k covers eighths k to
// k + 1, and the picture is drawn on these edges.
int PadSlotEdge(int k, int width);

// "Copy (C)": the button's word and the key that does the same on the frame; empty outside 0-7.
std::wstring PadButtonName(int index);

// The eight buttons in the strip's client pixels, as drawn.
std::vector<AccessibleButton> PadAccessibleButtons(int width, int height);

// What the viewer's picture shows: "キャプチャ 640x480"; "キャプチャなし" before any capture.
std::wstring ViewerPictureName(int width, int height);

}  // namespace vorik
