#include "settings/options_window_win.h"

#include "common/rounding.h"
#include "win/modal.h"

namespace vorik {
namespace {

constexpr wchar_t kOptionsClass[] = L"VorikOptions";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed border, close box only
constexpr float kClientWidth = 8775;
constexpr float kClientHeight = 6855;
constexpr int kLabelDpiId = 201;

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
    if (!CreateWindowFor(WS_EX_DLGMODALFRAME, kOptionsClass, L"オプション", kStyle, left, top,
                         width, height, nullptr, nullptr, instance)) {
        return false;
    }
    labelDpi_ = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | SS_NOPREFIX,
        RoundInt32Clamped(120 / scale.tppX), RoundInt32Clamped(5760 / scale.tppY),
        RoundInt32Clamped(8535 / scale.tppX), RoundInt32Clamped(975 / scale.tppY), hwnd_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelDpiId)), instance, nullptr);
    return true;
}

void OptionsWindow::SetDpiReport(const std::wstring& text) {
    if (labelDpi_) SetWindowTextW(labelDpi_, text.c_str());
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
