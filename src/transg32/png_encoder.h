// Our PNG writer: an exact palette for pictures of at most 256 colours, 8-bit RGB otherwise.
// Chunks, CRCs and filtering are ours; the compressed stream is zlib's.
#pragma once

#include <cstdint>
#include <vector>

#include "transg32/png_picture.h"
#include "transg32/status.h"

namespace vorik::transg32 {

// How zlib compresses the rows. Chosen on real screenshots (bench/run_png_bench.sh): level 6 is the
// lowest that keeps every file of the corpus no larger than WIC's (levels 1 to 3, without lazy
// matching, made files 1.3 to 1.8 times larger); level 9 costs several times the time for 5 %.
// Within level 6, taking any match of 258 bytes at once (rows of zeros give many) and following
// hash chains 64 deep instead of 128 saved 13 % of the time for 0.5 % in size. Memory level 6
// rather than 9 made the files 1 to 2 % smaller (its smaller blocks follow the picture's changes
// between flat areas and text) for some 14 % fewer instructions (a smaller hash table to clear
// and to miss in).
struct DeflateSettings {
    int level = 6;
    int strategy = 0;   // Z_DEFAULT_STRATEGY
    int maxChain = 64;  // 0: zlib's own parameters for the level; else these with it:
    int goodLength = 8;
    int maxLazy = 16;
    int niceLength = 258;
    int memoryLevel = 6;
    int bands = 0;  // 0: BandCount's
};

// Into how many bands of rows the stream is cut, each compressed on its own thread: one per
// kBandBytes of filtered rows, at most kMaxBands and never more than the rows. It depends on the
// picture alone, never on the processors, so a picture gives the same file on every machine (and
// in every test). A dialog-sized picture stays whole: handing it out would cost more than it
// saves; a full screen is split for up to 8 processors, each edge costing a few bytes.
inline constexpr size_t kBandBytes = size_t{1} << 19;
inline constexpr size_t kMaxBands = 8;
size_t BandCount(size_t rowBytes, size_t rows);

// Replaces file with the whole PNG file of picture. BadArgument for an empty picture or rows
// shorter than three bytes a pixel, Encode when zlib refuses; running out of memory throws
// std::bad_alloc.
SaveStatus EncodePng(const BgrPicture& picture, std::vector<uint8_t>& file,
                     const DeflateSettings& settings = {});

}  // namespace vorik::transg32
