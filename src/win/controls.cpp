#include "win/controls.h"

#include <cwchar>

namespace vorik {

HWND CreateChild(HWND parent, HINSTANCE instance, const ChildControl& c, const Scale& scale,
                 HFONT font) {
    HWND control =
        CreateWindowExW(c.exStyle, c.className, c.text, c.style, scale.ToPixels(c.box.left),
                        scale.ToPixels(c.box.top), scale.ToPixels(c.box.width),
                        scale.ToPixels(c.box.height) * c.rows, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    if (control && font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void FitToText(HWND control, HDC dc, const wchar_t* text) {
    SIZE extent{};
    if (dc && GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent)) {
        SetWindowPos(control, nullptr, 0, 0, extent.cx, extent.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace vorik
