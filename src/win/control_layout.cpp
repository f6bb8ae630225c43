#include "win/control_layout.h"

#include <vector>

namespace vorik {

PixelBounds ControlBounds(const ControlSpec& control, const Scale& scale, PixelSize textExtent) {
    PixelBounds bounds = scale.ToPixels(control.box);
    if (control.fitText) {
        bounds.width = textExtent.width;
        bounds.height = textExtent.height;
    } else {
        bounds.height *= control.rows;
    }
    return bounds;
}

void LayOutControls(std::span<const ControlSpec> controls, std::span<const float> fontTwips,
                    const Scale& scale, ControlSurface& surface) {
    std::vector<int32_t> heights;
    heights.reserve(fontTwips.size());
    for (float twips : fontTwips)
        heights.push_back(scale.ToPixels(twips));
    surface.MakeFonts(heights);
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlSpec& control = controls[i];
        const PixelSize extent =
            control.fitText ? surface.TextExtent(control.font, control.text) : PixelSize{};
        surface.Place(i, control, ControlBounds(control, scale, extent));
    }
}

}  // namespace vorik
