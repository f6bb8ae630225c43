// Our PNG writer: an exact palette for pictures of at most 256 colours, 8-bit RGB otherwise.
// Chunks, CRCs and filtering are ours; the compressed stream is zlib's.
#pragma once

#include <cstdint>
#include <vector>

#include "transg32/png_picture.h"
#include "transg32/status.h"

namespace vorik::transg32 {

// How zlib compresses the rows. The defaults were chosen on real screenshots: speed first, then
// size (bench/run_png_bench.sh).
struct DeflateSettings {
    int level = 4;
    int strategy = 0;  // Z_DEFAULT_STRATEGY
};

// Replaces file with the whole PNG file of picture. kBadArgument for an empty picture or rows
// shorter than three bytes a pixel, kEncode when zlib refuses; running out of memory throws
// std::bad_alloc.
SaveStatus EncodePng(const BgrPicture& picture, std::vector<uint8_t>& file,
                     const DeflateSettings& settings = {});

}  // namespace vorik::transg32
