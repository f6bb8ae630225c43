// A form's child controls as a table of design boxes in twips, and the pass that lays them out at
// the window's scale. The pass runs when the window is made and again at each change of scale,
// always from the table: a control's place never depends on the scales it went through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

struct ControlSpec {
    int id;
    const wchar_t* className;  // STATIC, EDIT, BUTTON, COMBOBOX
    const wchar_t* text;
    uint32_t style;
    uint32_t exStyle;
    Box box;               // twips, relative to the parent's client area
    int font = 0;          // which of the form's fonts
    int rows = 1;          // a drop-down list is this many boxes high, to leave room for the list
    bool fitText = false;  // a label: at its box's corner, as large as its text in its font
};

// What a layout pass needs of the window; a test double plays it natively.
class ControlSurface {
  public:
    virtual ~ControlSurface() = default;
    // Makes the form's fonts again, each this many pixels high (character height).
    virtual void MakeFonts(std::span<const int32_t> heights) = 0;
    // The text's extent in one of the fonts last made.
    virtual PixelSize TextExtent(int font, const wchar_t* text) = 0;
    // Puts the table's control at these client pixels with its font; the first pass makes it.
    virtual void Place(size_t index, const ControlSpec& control, const PixelBounds& bounds) = 0;
};

// The control's rectangle at the scale, when its text in its font at that scale is textExtent.
PixelBounds ControlBounds(const ControlSpec& control, const Scale& scale, PixelSize textExtent);

// The fonts first (the labels are measured in them), then every control in table order.
void LayOutControls(std::span<const ControlSpec> controls, std::span<const float> fontTwips,
                    const Scale& scale, ControlSurface& surface);

}  // namespace vorik
