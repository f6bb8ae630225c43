// Keyboard state and focus, as the frame and its companion windows need them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vorik {

// The modifier keys held now: 1 Shift, 2 Ctrl, 4 Alt.
inline int16_t ShiftState() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

// Companion windows never keep the keyboard: they hand it back to the frame.
inline void HandFocusTo(HWND window) {
    if (!window) return;
    SetForegroundWindow(window);
    SetFocus(window);
}

}  // namespace vorik
