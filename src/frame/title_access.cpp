#include "frame/title_access.h"

#include <cmath>

namespace vorik {

std::wstring TitleButtonName(int index, bool maximised) {
    switch (index) {
        case 0: return L"最小化";
        case 1: return maximised ? L"元に戻す" : L"最大化";
        case 2: return L"閉じる";
        default: return {};
    }
}

std::vector<AccessibleButton> TitleAccessibleButtons(int width, int height, const Scale& scale,
                                                     int16_t buttonTwips, bool maximised,
                                                     bool locked) {
    std::vector<AccessibleButton> buttons;
    for (int k = 0; k < 3; ++k)
        buttons.push_back({TitleButtonName(k, maximised), {}, !locked});
    if (buttonTwips <= 0 || width <= 0) return buttons;
    // The same division the click makes, pixel by pixel: no rounding rule to get out of step.
    int first[4] = {width, width, width, width};
    for (int x = width - 1; x >= 0; --x) {
        const double b = std::floor(scale.ToTwips(x) / buttonTwips);
        for (int k = 0; k < 4; ++k)
            if (b >= k) first[k] = x;
    }
    for (int k = 0; k < 3; ++k)
        buttons[k].bounds = {first[k], 0, first[k + 1] - first[k], height};
    return buttons;
}

}  // namespace vorik
