#include "transg32/dc_pixels.h"

namespace vorik::transg32 {

std::optional<DcPixels> ReadDcPixels(HDC dc, int width, int height) {
    const std::optional<DibLayout> layout = Dib24Layout(width, height);
    if (!dc || !layout) return std::nullopt;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, the row order PNG and WIC take
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    DcPixels pixels{MakeDibSection(info, &bits), nullptr, width, height, *layout};
    if (!pixels.section || !bits) return std::nullopt;

    CompatibleDc memory(dc);
    if (!memory) return std::nullopt;
    {
        Selection select(memory.Get(), pixels.section.Get());
        if (!select.Selected()) return std::nullopt;
        if (!BitBlt(memory.Get(), 0, 0, width, height, dc, 0, 0, SRCCOPY)) return std::nullopt;
    }
    GdiFlush();  // GDI may still hold the blit back; the caller reads the bits directly
    pixels.bits = static_cast<const BYTE*>(bits);
    return pixels;
}

}  // namespace vorik::transg32
