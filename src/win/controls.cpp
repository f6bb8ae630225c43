#include "win/controls.h"

#include <cwchar>
#include <utility>

namespace vorik {

void ChildControls::Create(HWND parent, HINSTANCE instance, std::span<const ControlSpec> controls,
                           std::span<const float> fontTwips, const wchar_t* fontFace,
                           const Scale& scale) {
    parent_ = parent;
    instance_ = instance;
    controls_ = controls;
    fontTwips_ = fontTwips;
    fontFace_ = fontFace;
    windows_.assign(controls.size(), nullptr);
    creating_ = true;
    LayOutControls(controls_, fontTwips_, scale, *this);
    creating_ = false;
    retired_.clear();
}

void ChildControls::Rescale(const Scale& scale) {
    if (!parent_) return;
    LayOutControls(controls_, fontTwips_, scale, *this);
    retired_.clear();  // every control has its new font by now
}

void ChildControls::MakeFonts(std::span<const int32_t> heights) {
    retired_ = std::exchange(fonts_, {});
    for (int32_t height : heights) {
        fonts_.push_back(MakeFont(height, FW_NORMAL, SHIFTJIS_CHARSET, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, fontFace_));
    }
}

HFONT ChildControls::FontOf(int font) const {
    // A font that could not be made leaves the control in the system's dialog font.
    if (font >= 0 && static_cast<size_t>(font) < fonts_.size() && fonts_[font]) {
        return fonts_[font].Get();
    }
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

PixelSize ChildControls::TextExtent(int font, const wchar_t* text) {
    SIZE extent{};
    WindowDc dc(parent_);
    if (dc) {
        SelectGuard measure(dc.Get(), FontOf(font));
        GetTextExtentPoint32W(dc.Get(), text, static_cast<int>(wcslen(text)), &extent);
    }
    return {extent.cx, extent.cy};
}

void ChildControls::Place(size_t index, const ControlSpec& c, const PixelBounds& b) {
    HWND& control = windows_[index];
    if (creating_) {
        control = CreateWindowExW(
            c.exStyle, c.className, c.text, c.style, b.left, b.top, b.width, b.height, parent_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance_, nullptr);
    } else if (control) {
        SetWindowPos(control, nullptr, b.left, b.top, b.width, b.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // After the size, as when it is made: a drop-down list's closed height follows its font.
    if (control) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c.font)), !creating_);
    }
}

}  // namespace vorik
