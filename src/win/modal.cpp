#include "win/modal.h"

#include <algorithm>
#include <vector>

#include "win/base_window.h"
#include "win/system_edge.h"

namespace vorik {
namespace {

int g_modalDepth = 0;

// One ShowModal display: its window and the windows it blocked.
struct ModalDisplay {
    HWND modal;
    HWND activeBefore;
    ModalBlock block;
};
std::vector<ModalDisplay*> g_displays;  // innermost last

}  // namespace

ModalScope::ModalScope() {
    ++g_modalDepth;
    if (GetCapture()) ReleaseCapture();
}

ModalScope::~ModalScope() {
    --g_modalDepth;
}

ModalBlock::ModalBlock(HWND except) {
    // The program's own windows on this thread only. The system's windows on it stay as they
    // are: the input method's among them (disabled, it could not take Japanese text in a
    // dialog's boxes) and a combo box's drop-down list.
    struct Walk {
        HWND except;
        std::vector<HWND>* disabled;
    } walk{except, &disabled_};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) noexcept -> BOOL {
            // Listed before it is disabled, so every window disabled is given back; out of memory
            // for the list, the walk stops there.
            return AtSystemEdge(
                [&]() -> BOOL {
                    auto* w = reinterpret_cast<Walk*>(lp);
                    if (hwnd != w->except && IsOwnWindow(hwnd) && IsWindowEnabled(hwnd)) {
                        w->disabled->push_back(hwnd);
                        EnableWindow(hwnd, FALSE);
                    }
                    return TRUE;
                },
                [] { return BOOL{FALSE}; });
        },
        reinterpret_cast<LPARAM>(&walk));
}

void ModalBlock::GiveBack() {
    for (HWND hwnd : disabled_) {
        if (IsWindow(hwnd)) EnableWindow(hwnd, TRUE);
    }
    disabled_.clear();
}

bool ModalUp() {
    return g_modalDepth > 0;
}

HWND InnermostModal() {
    return g_displays.empty() ? nullptr : g_displays.back()->modal;
}

int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* title, UINT style) {
    ModalScope modal;
    return MessageBoxW(owner, text, title, style);
}

void ShowModal(HWND window) {
    ModalDisplay display{window, GetActiveWindow(), ModalBlock(window)};
    g_displays.push_back(&display);

    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    MSG msg;
    bool quit = false;
    while (IsWindowVisible(window)) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            quit = true;
            break;
        }
        if (!IsDialogMessageW(window, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    g_displays.erase(std::find(g_displays.begin(), g_displays.end(), &display));
    display.block.GiveBack();  // a window hidden without EndModal
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

void EndModal(HWND window) {
    auto it = std::find_if(g_displays.begin(), g_displays.end(),
                           [window](const ModalDisplay* d) { return d->modal == window; });
    if (it == g_displays.end()) {
        ShowWindow(window, SW_HIDE);
        return;
    }
    ModalDisplay& display = **it;
    // As a dialog ends: the owner is enabled before the window hides, so the activation goes
    // back to it and not to another program's window.
    display.block.GiveBack();
    HWND back = GetWindow(window, GW_OWNER);
    if (!back || !IsWindowEnabled(back)) back = display.activeBefore;
    ShowWindow(window, SW_HIDE);
    if (back && back != window && IsWindow(back) && GetActiveWindow() != back) {
        SetForegroundWindow(back);
        SetFocus(back);
    }
}

}  // namespace vorik
