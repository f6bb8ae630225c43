/*
 * Tests the PNG writer end to end and its parts on their own. Each picture is built as padded BGR
 * rows, encoded, read back with a test reader and compared pixel by pixel. The colour type,
 * palette size and bit depth are checked against the number of distinct colours. Further tests
 * vary the deflate settings and band counts, require the same bytes from every run, split large
 * streams into several IDAT chunks and refuse bad arguments. Row filters, the Paeth predictor,
 * palette indexing and packing, and the CRC are checked against values recomputed from their
 * definitions.
 */
#include "transg32/png_crc.h"
#include "transg32/png_encoder.h"
#include "transg32/png_filters.h"
#include "transg32/png_palette.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/png_reader.h"

namespace vorik::transg32 {
namespace {

using vorik::testing::DecodedPng;
using vorik::testing::ReadPng;

// A picture in the layout GDI hands over: BGR rows padded to four bytes. The padding holds a
// colour of its own, so reading past a row's end would add a colour and show.
struct TestPicture {
    uint32_t width, height;
    // Bytes per row, rounded up to a multiple of 4: a width of 5 needs 15 bytes and gets 16.
    size_t stride;
    std::vector<uint8_t> bytes;
    // One colour per pixel, row by row (y * width + x), masked to 24 bits.
    std::vector<uint32_t> expected;  // 0xRRGGBB

    TestPicture(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& colour)
        : width(w), height(h), stride((w * 3 + 3) / 4 * 4), bytes(stride * h + 5, 0xA7) {
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t c = colour(x, y) & 0xFFFFFF;
                uint8_t* p = &bytes[y * stride + 3 * x];
                // BGR order: the lowest byte of the colour, blue, comes first.
                p[0] = static_cast<uint8_t>(c);
                p[1] = static_cast<uint8_t>(c >> 8);
                p[2] = static_cast<uint8_t>(c >> 16);
                expected.push_back(c);
            }
        }
    }
    BgrPicture View() const { return {bytes.data(), width, height, stride}; }
    // The number of distinct colours, by sort and unique; it decides which form the encoder must
    // pick.
    size_t Colours() const {
        std::vector<uint32_t> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        return static_cast<size_t>(std::unique(sorted.begin(), sorted.end()) - sorted.begin());
    }
};

// Mixes the bits of a 32-bit value so that nearby inputs give unrelated, repeatable outputs for
// noise.
uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
}

// n distinct colours, spread over the cube so no two share a channel pattern.
uint32_t PaletteColour(uint32_t i) {
    return Hash(i * 2654435761u + 1) & 0xFFFFFF;
}

std::function<uint32_t(uint32_t, uint32_t)> Cycle(uint32_t colours) {
    // Colour index (7x + 3y) mod n, so each row is shifted from the one above it and the colours
    // repeat across the picture.
    return [colours](uint32_t x, uint32_t y) { return PaletteColour((x * 7 + y * 3) % colours); };
}

// Encodes, reads back, and checks the pixels and the form the encoder promises: a palette of
// exactly the picture's colours at the smallest depth when there are at most 256, else RGB.
void ExpectRoundTrip(const TestPicture& picture, const std::string& name,
                     const DeflateSettings& settings = {}) {
    std::vector<uint8_t> file;
    // A failed ASSERT returns only from this helper, so the calling loop goes on to the next case.
    ASSERT_EQ(EncodePng(picture.View(), file, settings), SaveStatus::Saved) << name;
    const DecodedPng png = ReadPng(file);
    ASSERT_EQ(png.error, "") << name;
    ASSERT_EQ(png.width, picture.width) << name;
    ASSERT_EQ(png.height, picture.height) << name;
    const size_t colours = picture.Colours();
    if (colours <= 256) {
        EXPECT_EQ(png.colourType, 3) << name;
        EXPECT_EQ(png.paletteSize, colours) << name;
        // Smallest depth: 2 colours take 1 bit, 3 or 4 take 2, 5 to 16 take 4, and any more take
        // 8.
        EXPECT_EQ(png.depth, colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8) << name;
    } else {
        EXPECT_EQ(png.colourType, 2) << name;
        EXPECT_EQ(png.depth, 8) << name;
    }
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const uint32_t want = picture.expected[y * picture.width + x];
            // Stops at the first wrong pixel, so a broken picture gives one message rather than
            // one for every pixel.
            if (png.Pixel(x, y) != want) {
                FAIL() << name << ": pixel " << x << "," << y << " is " << std::hex
                       << png.Pixel(x, y) << ", expected " << want;
            }
        }
    }
}

TEST(PngEncoder, PicturesOfEveryKindReadBackExactly) {
    struct Case {
        std::string name;
        uint32_t width, height;
        std::function<uint32_t(uint32_t, uint32_t)> colour;
    } cases[] = {
        {"1x1", 1, 1, [](uint32_t, uint32_t) { return 0x123456u; }},
        {"single colour", 64, 48, [](uint32_t, uint32_t) { return 0xF3F3F3u; }},
        {"black only", 9, 5, [](uint32_t, uint32_t) { return 0u; }},
        {"2 colours", 50, 20, Cycle(2)},
        {"3 colours", 50, 20, Cycle(3)},
        {"4 colours", 50, 20, Cycle(4)},
        {"5 colours", 50, 20, Cycle(5)},
        {"16 colours", 50, 20, Cycle(16)},
        {"17 colours", 50, 20, Cycle(17)},
        {"exactly 256 colours", 16, 16,
         [](uint32_t x, uint32_t y) { return PaletteColour(y * 16 + x); }},
        {"256 colours, repeated", 300, 40, Cycle(256)},
        {"exactly 257 colours", 257, 3, [](uint32_t x, uint32_t) { return PaletteColour(x); }},
        {"257th colour last", 40, 40,
         [](uint32_t x, uint32_t y) {
             // Only the very last pixel adds white, so a 257th colour can appear only at the end;
             // the round trip checks the form against the counted colours either way.
             return x == 39 && y == 39 ? 0xFFFFFFu : PaletteColour((x + y * 40) % 256);
         }},
        {"noise", 97, 61, [](uint32_t x, uint32_t y) { return Hash(x * 131 + y * 7919); }},
        {"tall thin", 1, 3000, [](uint32_t, uint32_t y) { return Hash(y); }},
        {"tall thin, 3 colours", 2, 2000, Cycle(3)},
        {"wide short", 3000, 1, [](uint32_t x, uint32_t) { return x * 0x010101u; }},
        {"gradient", 300, 200,
         [](uint32_t x, uint32_t y) {
             // Red follows x, green follows y and blue mixes both; x wraps at 256 within the width
             // of 300.
             return (x & 255) << 16 | (y & 255) << 8 | ((x * 7 + y * 3) & 255);
         }},
        {"repeated rows", 120, 90,
         [](uint32_t x, uint32_t y) { return y < 45 ? Hash(x) : Hash(x + 1); }},
    };
    for (const Case& c : cases)
        ExpectRoundTrip(TestPicture(c.width, c.height, c.colour), c.name);
}

TEST(PngEncoder, EveryWidthFromOneToSeventeenPacksItsRows) {
    // Every palette depth (row ends land on every bit position) and RGB, at each width.
    for (uint32_t colours : {2u, 3u, 4u, 16u, 256u, 100000u}) {
        for (uint32_t width = 1; width <= 17; ++width) {
            const TestPicture picture(width, 7, [colours](uint32_t x, uint32_t y) {
                // More than 256 colours switches to noise, for the RGB form at the same widths; 7
                // rows give each width several row ends.
                return colours > 256 ? Hash(x + 17 * y) : PaletteColour((x + 3 * y) % colours);
            });
            ExpectRoundTrip(
                picture, std::to_string(width) + " wide, " + std::to_string(colours) + " colours");
        }
    }
}

TEST(PngEncoder, EveryDeflateSettingGivesTheSamePixels) {
    const TestPicture rgb(200, 60, [](uint32_t x, uint32_t y) {
        return x < 100 ? Hash(x ^ (y << 8)) & 0x0F0F0F : 0xE0E0E0u + (y & 3);
    });
    const TestPicture indexed(200, 60, Cycle(13));
    for (int level : {0, 1, 4, 6, 9}) {
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE}) {
            // 5 levels x 4 strategies x 3 chain lengths x 3 memory levels make 180 settings, each
            // run on both pictures.
            for (int chain : {0, 1, 64}) {
                for (int memory : {1, 6, 9}) {
                    DeflateSettings settings;
                    settings.level = level;
                    settings.strategy = strategy;
                    settings.maxChain = chain;
                    settings.memoryLevel = memory;
                    const std::string name =
                        "level " + std::to_string(level) + " strategy " + std::to_string(strategy) +
                        " chain " + std::to_string(chain) + " memory " + std::to_string(memory);
                    ExpectRoundTrip(rgb, "rgb " + name, settings);
                    ExpectRoundTrip(indexed, "palette " + name, settings);
                }
            }
        }
    }
}

TEST(PngEncoder, LargeStreamsAreSplitIntoIdatChunksThatReadBack) {
    // Noise barely compresses: about 200 KB of IDAT, more than three chunks of 64 KiB hold.
    const TestPicture noise(260, 260, [](uint32_t x, uint32_t y) { return Hash(x + y * 260); });
    std::vector<uint8_t> file;
    ASSERT_EQ(EncodePng(noise.View(), file), SaveStatus::Saved);
    size_t idats = 0;
    // Starts after the 8-byte signature. Each chunk is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the step of 12 + length; at + 8 <= size keeps the length and type
    // readable.
    for (size_t at = 8; at + 8 <= file.size();) {
        const uint32_t length = vorik::testing::detail::Be32(&file[at]);
        // The comparison's bool adds 1 for each IDAT chunk.
        idats += std::memcmp(&file[at + 4], "IDAT", 4) == 0;
        at += 12 + size_t{length};
    }
    // The rows hold 260 x (1 + 780) = 203060 bytes, more than the 196608 that three 64 KiB chunks
    // hold, and the noise leaves little to compress.
    EXPECT_GT(idats, 3u);
    ExpectRoundTrip(noise, "noise in several chunks");
}

TEST(PngEncoder, BandsOfEveryShapeJoinIntoOneStream) {
    // Each band is compressed on its own, primed with the rows before it: the edges must not show.
    // Rows shorter than the window (history from several rows), longer than a piece of rows
    // (history from one row), 1-row bands, more bands than rows, bands of unequal heights.
    const auto text = [](uint32_t x, uint32_t y) {
        // A flat light background with a sparse dark pattern, like text.
        return (x / 5 + y / 3) % 7 == 0 ? Hash(x * 31 + y) & 0x3F3F3F : 0xF0F0F0u;
    };
    const TestPicture rgb(500, 37, text);
    const TestPicture wideRgb(25000, 3, [](uint32_t x, uint32_t y) { return Hash(x + 7 * y); });
    const TestPicture indexed(333, 29, Cycle(200));
    const TestPicture wideIndexed(70000, 3, Cycle(3));
    // Makes sure the first picture goes down the RGB path.
    ASSERT_GT(rgb.Colours(), 256u);
    for (const TestPicture* picture : {&rgb, &wideRgb, &indexed, &wideIndexed}) {
        // 36 and 37 sit around the 37 rows of the first picture; 100 is more bands than any of the
        // pictures has rows.
        for (int bands : {1, 2, 3, 5, 8, 36, 37, 100}) {
            DeflateSettings settings;
            settings.bands = bands;
            ExpectRoundTrip(
                *picture,
                std::to_string(picture->width) + " wide in " + std::to_string(bands) + " bands",
                settings);
        }
    }
}

TEST(PngEncoder, TheBytesDependOnThePictureAloneNotOnTheThreads) {
    // A picture of several bands: which thread compresses which band must change nothing.
    const TestPicture picture(1200, 400, [](uint32_t x, uint32_t y) {
        // Bands of 25 rows of noise alternate with 25 flat rows, so the bands differ in how much
        // work they take.
        return y % 50 < 25 ? Hash(x / 3 + y * 1000) : 0xD4D0C8u;
    });
    // Row bytes are 1 filter byte plus 3 per pixel; the picture must take more than one band, or
    // no work would be split among threads.
    ASSERT_GT(BandCount(1 + 1200 * 3, 400), 1u);
    std::vector<uint8_t> first, again;
    ASSERT_EQ(EncodePng(picture.View(), first), SaveStatus::Saved);
    for (int run = 0; run < 5; ++run) {
        ASSERT_EQ(EncodePng(picture.View(), again), SaveStatus::Saved);
        // Byte-for-byte equality, over five more runs.
        ASSERT_EQ(again, first) << "run " << run;
    }
    ExpectRoundTrip(picture, "several bands");
}

TEST(PngEncoder, BandCountFollowsTheSizeOfThePicture) {
    struct Case {
        size_t rowBytes, rows, bands;
    } cases[] = {
        {4, 1, 1},                        // 1 x 1
        {1 + 800 * 3, 600, 2},            // 1.4 MB of rows: two bands
        {1 + 1920 * 3, 1080, kMaxBands},  // 6.2 MB: capped
        {kBandBytes, 3, 3},               // never more bands than rows
        {kBandBytes - 1, 2, 1},           // just under two bands' worth
        {1 + 100000 * 3, 1, 1},           // a single row
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandCount(c.rowBytes, c.rows), c.bands) << c.rowBytes << " x " << c.rows;
}

TEST(PngEncoder, RefusesEmptyPicturesAndShortRows) {
    const uint8_t pixel[4] = {1, 2, 3, 0};
    // Starts with stale bytes, so the first refusal can be seen to empty the output.
    std::vector<uint8_t> file = {1, 2, 3};
    EXPECT_EQ(EncodePng({pixel, 0, 1, 4}, file), SaveStatus::BadArgument);
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(EncodePng({pixel, 1, 0, 4}, file), SaveStatus::BadArgument);
    EXPECT_EQ(EncodePng({nullptr, 1, 1, 4}, file), SaveStatus::BadArgument);
    EXPECT_EQ(EncodePng({pixel, 2, 1, 5}, file), SaveStatus::BadArgument);  // 2 pixels need 6
    // A stride of exactly 3 bytes, one pixel, is accepted: the stride must hold the row but need
    // not be a multiple of 4.
    EXPECT_EQ(EncodePng({pixel, 1, 1, 3}, file), SaveStatus::Saved);
}

TEST(PngEncoder, RgbRowsRepeatingTheOneAboveTakeUpAndOthersPaeth) {
    // Row 0 is black, like the zero row above the first; rows 1 to 3 a ramp of 300 colours,
    // row 2 repeating row 1, row 3 with one pixel changed.
    const TestPicture rgb(300, 4, [](uint32_t x, uint32_t y) {
        // Red is x & 255, green x >> 8 (0 or 1) and blue is 7, which gives 300 distinct colours.
        const uint32_t ramp = (x & 255) << 16 | (x >> 8) << 8 | 7;
        return y == 0 ? 0 : y == 3 && x == 150 ? ramp + 50 : ramp;
    });
    ASSERT_GT(rgb.Colours(), 256u);
    std::vector<uint8_t> file;
    ASSERT_EQ(EncodePng(rgb.View(), file), SaveStatus::Saved);
    const DecodedPng png = ReadPng(file);
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.colourType, 2);
    // PNG filter types 2 (Up) and 4 (Paeth). Row 0 equals the zero row above it, so Up gives all
    // zeros. Row 2 repeats row 1 and takes Up; rows 1 and 3 take Paeth.
    EXPECT_EQ(png.filters, (std::vector<int>{2, 4, 2, 4}));
}

TEST(PngFilters, EachFilterIsUndoneByItsInverse) {
    std::vector<uint8_t> above(40), row(40), out(40);
    for (size_t i = 0; i < row.size(); ++i) {
        above[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i)));
        row[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i + 100)));
    }
    for (size_t bpp : {1u, 3u}) {
        // Filter types 0 to 4: None, Sub, Up, Average and Paeth, each at 1 and 3 bytes per pixel.
        for (int f = 0; f <= 4; ++f) {
            FilterRow(static_cast<PngFilter>(f), row.data(), above.data(), row.size(), bpp,
                      out.data());
            std::vector<uint8_t> back(row.size());
            for (size_t i = 0; i < row.size(); ++i) {
                // Decoding uses the bytes already restored to the left, as a reader does; bytes
                // before the first pixel count as 0.
                const int left = i >= bpp ? back[i - bpp] : 0;
                const int upLeft = i >= bpp ? above[i - bpp] : 0;
                const int predicted = f == 0   ? 0
                                      : f == 1 ? left
                                      : f == 2 ? above[i]
                                      : f == 3
                                          ? (left + above[i]) / 2
                                          : PaethPredictor(static_cast<uint8_t>(left), above[i],
                                                           static_cast<uint8_t>(upLeft));
                // The uint8_t cast wraps modulo 256, matching the filter's byte arithmetic.
                back[i] = static_cast<uint8_t>(out[i] + predicted);
            }
            EXPECT_EQ(back, row) << "filter " << f << " bpp " << bpp;
        }
    }
}

TEST(PngFilters, PaethRowsMatchThePredictorForEveryTripleOfBytes) {
    // The row filter works many bytes at a time on its own arithmetic: it must agree with the
    // predictor for every left, above and upper-left byte. With a pixel of half the row, the
    // second half's bytes take their three neighbours from anywhere we like.
    constexpr size_t kHalf = 256 * 256;
    // One pixel is kHalf bytes wide. Byte j of the second half has left = row[j] (the current
    // `left`), above = j >> 8 and upper left = j & 255. Across the 256 values of `left`, that
    // covers every triple of bytes.
    std::vector<uint8_t> row(2 * kHalf), above(2 * kHalf), out(2 * kHalf);
    for (int left = 0; left < 256; ++left) {
        for (size_t j = 0; j < kHalf; ++j) {
            row[j] = static_cast<uint8_t>(left);
            above[kHalf + j] = static_cast<uint8_t>(j >> 8);  // above
            above[j] = static_cast<uint8_t>(j);               // upper left
            // The second half's own bytes are arbitrary; only the predictor's neighbours are laid
            // out on purpose.
            row[kHalf + j] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(j + left)));
        }
        FilterRow(PngFilter::Paeth, row.data(), above.data(), row.size(), kHalf, out.data());
        for (size_t j = 0; j < kHalf; ++j) {
            const uint8_t want =
                static_cast<uint8_t>(row[kHalf + j] - PaethPredictor(static_cast<uint8_t>(left),
                                                                     static_cast<uint8_t>(j >> 8),
                                                                     static_cast<uint8_t>(j)));
            if (out[kHalf + j] != want) {
                FAIL() << "left " << left << " above " << (j >> 8) << " upper left " << (j & 255);
            }
        }
    }
    // And RGB rows of every length up to a few vectors, on bytes from a hash.
    for (size_t length = 3; length <= 120; length += 3) {
        std::vector<uint8_t> r(length), a(length), o(length);
        for (size_t i = 0; i < length; ++i) {
            r[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i * 3 + length)));
            a[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i * 5 + 7 * length)));
        }
        FilterRow(PngFilter::Paeth, r.data(), a.data(), length, 3, o.data());
        for (size_t i = 0; i < length; ++i) {
            // For the first pixel, left and upper left are 0.
            const uint8_t left = i >= 3 ? r[i - 3] : 0, upperLeft = i >= 3 ? a[i - 3] : 0;
            ASSERT_EQ(o[i], static_cast<uint8_t>(r[i] - PaethPredictor(left, a[i], upperLeft)))
                << "length " << length << " byte " << i;
        }
    }
}

TEST(PngFilters, PaethBreaksTiesTowardsLeftThenAbove) {
    struct Case {
        uint8_t left, above, upperLeft, want;
    } cases[] = {
        {10, 10, 10, 10},    // all equal
        {10, 20, 10, 20},    // p = 20: above exactly
        {20, 10, 10, 20},    // p = 20: left exactly
        {10, 20, 15, 10},    // p = 15: left and above tie at 5, upper left nearest: 15
        {10, 20, 30, 10},    // p = 0: left nearest
        {255, 0, 128, 255},  // p = 127: left 128, above 127, upper left 1: upper left
        {0, 255, 0, 255},   {200, 100, 150, 150},  // p = 150
    };
    // Recomputed from the definition, so the table's own slips show too.
    for (const Case& c : cases) {
        // Computed in int, so the sum never wraps: 255 + 0 - 128 gives 127.
        const int p = c.left + c.above - c.upperLeft;
        const int pa = std::abs(p - c.left), pb = std::abs(p - c.above),
                  pc = std::abs(p - c.upperLeft);
        // Ties go first to left, then to above, and only then to upper left.
        const uint8_t reference = pa <= pb && pa <= pc ? c.left : pb <= pc ? c.above : c.upperLeft;
        EXPECT_EQ(PaethPredictor(c.left, c.above, c.upperLeft), reference)
            << int{c.left} << " " << int{c.above} << " " << int{c.upperLeft};
    }
}

TEST(PngPalette, ColoursComeInOrderOfFirstAppearance) {
    const TestPicture picture(4, 2, [](uint32_t x, uint32_t y) {
        static const uint32_t colours[2][4] = {{0xFF0000, 0x00FF00, 0xFF0000, 0x0000FF},
                                               {0x0000FF, 0x000000, 0x00FF00, 0x000001}};
        return colours[y][x];
    });
    const auto indexed = IndexColours(picture.View());
    ASSERT_TRUE(indexed);
    // Scanning row by row: red, green, red, blue, then blue, black, green and 000001, which gives
    // five colours and the indices 0 1 0 2 2 3 1 4.
    EXPECT_EQ(indexed->colours,
              (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000, 0x000001}));
    EXPECT_EQ(std::vector<uint8_t>(indexed->indices.get(), indexed->indices.get() + 8),
              (std::vector<uint8_t>{0, 1, 0, 2, 2, 3, 1, 4}));
}

TEST(PngPalette, DepthAndPacking) {
    const std::pair<size_t, int> depths[] = {{1, 1},  {2, 1},  {3, 2},   {4, 2},  {5, 4},
                                             {16, 4}, {17, 8}, {255, 8}, {256, 8}};
    for (const auto& [count, depth] : depths)
        EXPECT_EQ(PaletteBitDepth(count), depth) << count;

    const uint8_t indices[] = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1};
    uint8_t out[2] = {0xFF, 0xFF};
    // The most significant bit comes first: 1,0,1,1,0,0,1,0 gives 0b10110010, then 1,1 is followed
    // by zeros. The output starts as 0xFF, so the zeroing shows.
    PackRow(indices, 10, 1, out);
    EXPECT_EQ(out[0], 0b10110010);
    EXPECT_EQ(out[1], 0b11000000);  // unused bits zero
    const uint8_t two[] = {3, 0, 2, 1, 2};
    PackRow(two, 5, 2, out);
    // Two bits each: 3, 0, 2 and 1 give 11 00 10 01, and the fifth index, 2, starts the next byte
    // as 10.
    EXPECT_EQ(out[0], 0b11001001);
    EXPECT_EQ(out[1], 0b10000000);
    const uint8_t four[] = {0xA, 0x5, 0xF};
    PackRow(four, 3, 4, out);
    // Four bits each: A and 5 give 0xA5; F fills the high half of the next byte.
    EXPECT_EQ(out[0], 0xA5);
    EXPECT_EQ(out[1], 0xF0);
}

TEST(PngCrc, MatchesTheStandardCheckValueAndZlib) {
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0xCBF43926 is the standard CRC-32 check value for the ASCII digits 1 to 9.
    EXPECT_EQ(Crc32(0, check, sizeof check), 0xCBF43926u);
    EXPECT_EQ(Crc32(0, nullptr, 0), 0u);
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(Hash(static_cast<uint32_t>(i)));
    const uint32_t whole = Crc32(0, data.data(), data.size());
    // The result must agree with zlib's crc32 on the same bytes.
    EXPECT_EQ(whole, static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
    // Passing the CRC of the first 333 bytes as the start value and feeding the rest gives the CRC
    // of the whole, so a stream can be checked in pieces.
    EXPECT_EQ(Crc32(Crc32(0, data.data(), 333), data.data() + 333, data.size() - 333), whole);
}

}  // namespace
}  // namespace vorik::transg32
