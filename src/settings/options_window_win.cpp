#include "settings/options_window_win.h"

#include "common/rounding.h"
#include "win/modal.h"

namespace vorik {
namespace {

constexpr wchar_t kOptionsClass[] = L"VorikOptions";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed border, close box only
constexpr float kClientWidth = 8775;
constexpr float kClientHeight = 6855;

}  // namespace

bool OptionsWindow::Create(HINSTANCE instance, const Scale& scale) {
    if (hwnd_) return true;
    if (!RegisterClassOnce(instance, kOptionsClass, 0, GetSysColorBrush(COLOR_BTNFACE))) {
        return false;
    }
    RECT r{0, 0, RoundInt32Clamped(kClientWidth / scale.tppX),
           RoundInt32Clamped(kClientHeight / scale.tppY)};
    AdjustWindowRectEx(&r, kStyle, FALSE, WS_EX_DLGMODALFRAME);
    int width = r.right - r.left, height = r.bottom - r.top;
    // Centred on the primary screen, where the user looks for a dialog.
    int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    return CreateWindowFor(WS_EX_DLGMODALFRAME, kOptionsClass, L"オプション", kStyle, left, top,
                           width, height, nullptr, nullptr, instance) != nullptr;
}

void OptionsWindow::ShowModal() {
    if (hwnd_) vorik::ShowModal(hwnd_);
}

LRESULT OptionsWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        ShowWindow(hwnd_, SW_HIDE);  // closing only hides: the window lives until the program ends
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
