#include "frame/display_scale.h"

#include "common/rounding.h"

namespace vorik {

int32_t PercentOfDpi(int dpi) {
    return RoundInt32Clamped(dpi / 96.0 * 100.0);
}

std::wstring DpiReport(bool dpiAware, int32_t percent) {
    return std::wstring(L"SetProcessDPIAware\xFF1A") + (dpiAware ? L"True" : L"False") +
           L"\r\nDPI\xFF1A" + std::to_wstring(percent) + L"%";
}

Box ScaleTitleImage(const Box& image, int32_t percent) {
    float f = RoundInt16Clamped(percent) / 100.0f;
    if (f <= 0) return image;  // a scale that cannot be read leaves the picture as designed
    Box scaled = image;
    scaled.width = image.width * f;
    scaled.height = image.height * f;
    scaled.top = image.top - (scaled.height - scaled.height / f);
    return scaled;
}

}  // namespace vorik
