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

// Whether the window in front is one of this program's. Only then may a window of ours take the
// activation: from a timer, Windows refuses it and flashes the taskbar button instead.
inline bool ForegroundIsOurs() {
    DWORD process = 0;
    HWND front = GetForegroundWindow();
    return front && GetWindowThreadProcessId(front, &process) && process == GetCurrentProcessId();
}

}  // namespace vorik
