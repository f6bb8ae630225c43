// Keyboard state and focus, as the frame and its companion windows need them.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "win/modal.h"

namespace vorik {

// The modifier keys held now: 1 Shift, 2 Ctrl, 4 Alt.
inline int16_t ShiftState() {
    int16_t shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

// Companion windows never keep the keyboard: they hand it back to the frame. A window that a
// dialog of ours has disabled gives way to that dialog (the options window, which has no owner,
// or the message box or save dialog on top), which must keep the activation while it is up.
inline void HandFocusTo(HWND window) {
    if (!window) return;
    if (!IsWindowEnabled(window)) {
        HWND modal = InnermostModal();
        window = GetLastActivePopup(modal ? modal : window);
        if (!window || !IsWindowEnabled(window)) return;  // blocked with no dialog: a print job
    }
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

// The window that had the activation when a modal state began takes it back when it ends, if the
// program was in front then: while every window of ours is disabled (a print job and its
// printer's prompt), Windows hands the activation to another program's window.
class KeptActivation {
  public:
    KeptActivation() : active_(ForegroundIsOurs() ? GetActiveWindow() : nullptr) {}
    ~KeptActivation() {
        if (active_ && IsWindow(active_) && GetForegroundWindow() != active_) {
            HandFocusTo(active_);
        }
    }
    KeptActivation(const KeptActivation&) = delete;
    KeptActivation& operator=(const KeptActivation&) = delete;

  private:
    HWND active_;
};

// Takes windows out of the always-on-top band for a while and puts them back, so that a window
// of another program that needs the user (a printer's file prompt) is not hidden behind them.
class TopmostPause {
  public:
    explicit TopmostPause(std::initializer_list<HWND> windows) {
        for (HWND w : windows) {
            if (!w || !(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST)) continue;
            if (count_ == std::size(paused_)) break;
            paused_[count_++] = w;
            SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    ~TopmostPause() {
        for (size_t i = 0; i < count_; ++i) {
            if (IsWindow(paused_[i])) {
                SetWindowPos(paused_[i], HWND_TOPMOST, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        }
    }
    TopmostPause(const TopmostPause&) = delete;
    TopmostPause& operator=(const TopmostPause&) = delete;

  private:
    HWND paused_[4] = {};
    size_t count_ = 0;
};

}  // namespace vorik
