// The PNG encoder under libFuzzer: small pictures made from the input (size, row padding, how
// many colours, the pixels, zlib's settings, the bands of rows compressed apart) are encoded,
// read back with the tests' strict reader and compared pixel for pixel, along with the form the
// encoder promises: an exact palette at the smallest depth for at most 256 colours, else 8-bit
// RGB.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/png_reader.h"
#include "transg32/png_encoder.h"

namespace {

// Reads the input a byte at a time; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t Next() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "png_encoder_fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    const uint32_t width = 1 + in.Next() % 48;
    const uint32_t height = 1 + in.Next() % 48;
    const size_t padding = in.Next() % 5;
    // 1 to 320 colours to draw from: either side of the palette's limit is well covered.
    const uint32_t colours = 1 + (in.Next() | (in.Next() << 8)) % 320;
    const int level = in.Next() % 10;
    const int strategy = in.Next() % 5;  // Z_DEFAULT_STRATEGY .. Z_FIXED
    const int chain = in.Next() % 130;   // 0: zlib's own parameters
    const int bands = in.Next() % 7;     // 0: the encoder's own count; 6 often exceeds the rows

    std::vector<uint32_t> palette(colours);
    for (uint32_t& colour : palette)
        colour = (in.Next() << 16) | (in.Next() << 8) | in.Next();

    const size_t stride = size_t{width} * 3 + padding;
    std::vector<uint8_t> bits(stride * height, 0xA5);  // padding never read: it is another colour
    std::vector<uint32_t> expected(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Runs of the colour before are common in pictures; the input chooses when.
            const uint8_t pick = in.Next();
            const size_t at = size_t{y} * width + x;
            const uint32_t colour =
                (pick & 0x80) && at > 0 ? expected[at - 1] : palette[pick % colours];
            expected[at] = colour;
            uint8_t* p = &bits[y * stride + 3 * x];
            p[0] = static_cast<uint8_t>(colour);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour >> 16);
        }
    }

    std::vector<uint8_t> file;
    vorik::transg32::DeflateSettings settings;
    settings.level = level;
    settings.strategy = strategy;
    settings.maxChain = chain;
    settings.bands = bands;
    const vorik::transg32::SaveStatus status =
        vorik::transg32::EncodePng({bits.data(), width, height, stride}, file, settings);
    if (status != vorik::transg32::SaveStatus::Saved) Fail("not encoded");
    const vorik::testing::DecodedPng png = vorik::testing::ReadPng(file);
    if (!png.error.empty()) Fail(png.error.c_str());
    if (png.width != width || png.height != height) Fail("size");
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            if (png.Pixel(x, y) != expected[size_t{y} * width + x]) Fail("pixel");
        }
    }

    std::vector<uint32_t> distinct = expected;
    std::sort(distinct.begin(), distinct.end());
    const size_t count =
        static_cast<size_t>(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
    if (count <= 256) {
        const int depth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
        if (png.colourType != 3 || png.paletteSize != count || png.depth != depth)
            Fail("not the smallest exact palette");
    } else if (png.colourType != 2 || png.depth != 8) {
        Fail("not 8-bit RGB");
    }
    return 0;
}
