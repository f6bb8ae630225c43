// What the title-button picture tells a screen reader: its three buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/accessible_button.h"
#include "common/scale.h"

namespace vorik {

// 最小化, then 最大化 or 元に戻す as the frame stands, then 閉じる; empty outside 0-2.
std::wstring TitleButtonName(int index, bool maximised);

// The three buttons in the picture's client pixels: each holds exactly the pixels that a click
// finds it under (the pixel's place in twips at the frame's scale, divided by the button width
// in twips), so a screen reader's point and a click agree. Unavailable in locked mode.
std::vector<AccessibleButton> TitleAccessibleButtons(int width, int height, const Scale& scale,
                                                     int16_t buttonTwips, bool maximised,
                                                     bool locked);

}  // namespace vorik
