// A form's child controls made from a table (win/control_layout.h) with the form's fonts, and laid
// out again from it when the window's scale changes.
#pragma once

#include <windows.h>

#include <span>
#include <vector>

#include "common/scale.h"
#include "win/control_layout.h"
#include "win/gdi.h"

namespace vorik {

class ChildControls final : private ControlSurface {
  public:
    // Makes every control of the table in parent, in table order (the tab order), with fonts of
    // fontTwips heights in the face fontFace (Shift-JIS). The table, the heights and the face are
    // the form's constants: they are kept, not copied. A control that cannot be made is left out.
    void Create(HWND parent, HINSTANCE instance, std::span<const ControlSpec> controls,
                std::span<const float> fontTwips, const wchar_t* fontFace, const Scale& scale);
    // WM_DPICHANGED: the fonts made again at the new scale and every control at its box times it,
    // exactly as when they were made.
    void Rescale(const Scale& scale);

  private:
    void MakeFonts(std::span<const int32_t> heights) override;
    PixelSize TextExtent(int font, const wchar_t* text) override;
    void Place(size_t index, const ControlSpec& control, const PixelBounds& bounds) override;
    HFONT FontOf(int font) const;

    HWND parent_ = nullptr;
    HINSTANCE instance_ = nullptr;
    std::span<const ControlSpec> controls_;
    // Each control's window by its place in the table, null when it could not be made: found
    // this way rather than by id, which two controls of a form may share.
    std::vector<HWND> windows_;
    std::span<const float> fontTwips_;
    const wchar_t* fontFace_ = nullptr;
    std::vector<Font> fonts_;
    std::vector<Font> retired_;  // the previous fonts, held until no control uses them
    bool creating_ = false;
};

}  // namespace vorik
