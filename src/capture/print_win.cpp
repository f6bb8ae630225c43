#include "capture/print_win.h"

#include <cstdint>
#include <vector>

#include "capture/print_rules.h"
#include "common/rounding.h"
#include "common/scale.h"
#include "win/gdi.h"

namespace vorik {
namespace {

// The image's pixels as a 32-bit top-down DIB, which every printer driver takes.
bool ReadPixels(HBITMAP image, int width, int height, BITMAPINFO& info,
                std::vector<uint32_t>& pixels) {
    info = BITMAPINFO{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    WindowDc screen(nullptr);
    return screen && GetDIBits(screen.Get(), image, 0, height, pixels.data(), &info,
                               DIB_RGB_COLORS) == height;
}

}  // namespace

bool PrintCapture(const std::wstring& printer, HBITMAP image, int width, int height,
                  double displayDpi, const std::wstring& copiesText) {
    if (printer.empty() || !image || width <= 0 || height <= 0 || displayDpi <= 0) return false;
    BITMAPINFO info;
    std::vector<uint32_t> pixels;
    if (!ReadPixels(image, width, height, info, pixels)) return false;
    PrinterDc dc(printer.c_str());
    if (!dc) return false;
    int dpiX = GetDeviceCaps(dc.Get(), LOGPIXELSX), dpiY = GetDeviceCaps(dc.Get(), LOGPIXELSY);
    if (dpiX <= 0 || dpiY <= 0) return false;
    // Twips are converted to device units here rather than by MM_TWIPS, whose y axis points up.
    const Scale printerX(dpiX), printerY(dpiY);
    float pw = printerX.ToTwips(GetDeviceCaps(dc.Get(), HORZRES));
    float ph = printerY.ToTwips(GetDeviceCaps(dc.Get(), VERTRES));
    PrintPlacement place = FitCapture(pw, ph, PixelsToHundredthsMm(width, displayDpi),
                                      PixelsToHundredthsMm(height, displayDpi));
    auto toX = [&](float twips) { return printerX.ToPixels(twips); };
    auto toY = [&](float twips) { return printerY.ToPixels(twips); };
    int copies = CopiesCount(copiesText);

    DOCINFOW doc{};
    doc.cbSize = sizeof(doc);
    doc.lpszDocName = L"Vorik";
    if (StartDocW(dc.Get(), &doc) <= 0) return false;
    for (int i = 1; i <= copies; ++i) {
        SetStretchBltMode(dc.Get(), COLORONCOLOR);
        bool drawn =
            StartPage(dc.Get()) > 0 &&
            StretchDIBits(dc.Get(), toX(place.x), toY(place.y), toX(place.width), toY(place.height),
                          0, 0, width, height, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY) > 0 &&
            EndPage(dc.Get()) > 0;
        if (!drawn) {
            // A print system that fails mid-job: the job is dropped, not half sent.
            AbortDoc(dc.Get());
            return false;
        }
    }
    return EndDoc(dc.Get()) > 0;
}

}  // namespace vorik
