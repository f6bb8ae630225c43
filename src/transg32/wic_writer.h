// Encodes a 24-bit top-down picture as PNG or JPEG with the Windows Imaging Component. The DLL
// takes it for JPEG only; its PNG is what the benchmark measures our own encoder against.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "transg32/dc_pixels.h"
#include "transg32/status.h"

namespace vorik::transg32 {

enum class ImageKind { Png, Jpeg };

// Encodes pixels into `file` (the whole file's bytes). COM must be usable on this thread.
// jpegQuality is WIC's 0..1 ImageQuality; PNG ignores it.
SaveStatus EncodeImage(const DcPixels& pixels, ImageKind kind, float jpegQuality,
                       std::vector<uint8_t>& file);

}  // namespace vorik::transg32
