#include "win/modal.h"

#include <vector>

namespace vorik {

void ShowModal(HWND window) {
    // Disable every other enabled window of this thread, and give each back afterwards.
    struct Context {
        HWND modal;
        std::vector<HWND> disabled;
    } context{window, {}};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* ctx = reinterpret_cast<Context*>(lp);
            if (hwnd != ctx->modal && IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                ctx->disabled.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&context));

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
    for (HWND hwnd : context.disabled)
        EnableWindow(hwnd, TRUE);
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}

}  // namespace vorik
