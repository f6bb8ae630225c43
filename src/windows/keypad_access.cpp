#include "windows/keypad_access.h"

#include "common/rounding.h"
#include "windows/keypad.h"

namespace vorik {

int PadSlotEdge(int k, int width) {
    return RoundInt32Clamped(k * width / double{kPadButtons});
}

std::wstring PadButtonName(int index) {
    static constexpr const wchar_t* kWords[kPadButtons] = {L"Copy",  L"Print", L"Save", L"Option",
                                                           L"Timer", L"Log",   L"Grid", L"Help"};
    const int16_t code = PadKeyCode(static_cast<int16_t>(index));
    if (code == 0) return {};
    return std::wstring(kWords[index]) + L" (" + static_cast<wchar_t>(code) + L")";
}

std::vector<AccessibleButton> PadAccessibleButtons(int width, int height) {
    std::vector<AccessibleButton> buttons;
    for (int k = 0; k < kPadButtons; ++k) {
        const int left = PadSlotEdge(k, width);
        buttons.push_back({PadButtonName(k), {left, 0, PadSlotEdge(k + 1, width) - left, height}});
    }
    return buttons;
}

std::wstring ViewerPictureName(int width, int height) {
    if (width <= 0 || height <= 0) return L"キャプチャなし";
    return L"キャプチャ " + std::to_wstring(width) + L"x" + std::to_wstring(height);
}

}  // namespace vorik
