// Copies the pixels at a device context's origin into a 24-bit top-down DIB.
#pragma once

#include <windows.h>

#include <optional>

#include "transg32/gdi_owner.h"
#include "transg32/png_picture.h"
#include "transg32/save_rules.h"

namespace vorik::transg32 {

// The copied picture: rows of blue, green, red bytes, top row first, each row `stride` long.
struct DcPixels {
    DibBitmap section;  // owns the bits
    const BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    DibLayout layout{};

    BgrPicture Picture() const {
        return {bits, static_cast<uint32_t>(width), static_cast<uint32_t>(height), layout.stride};
    }
};

// Empty when the size is not usable or GDI cannot copy from dc.
std::optional<DcPixels> ReadDcPixels(HDC dc, int width, int height);

}  // namespace vorik::transg32
