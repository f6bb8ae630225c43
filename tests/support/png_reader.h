// A strict PNG reader for the tests: checks the signature, chunk order and every CRC (with zlib's
// own crc32, not the encoder's), inflates with zlib and undoes the filters, and hands back the
// pixels as RGB. It reads what our encoder writes (no interlace, depth 8 RGB or a palette) and
// says why when it cannot.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vorik::testing {

// Checks and decodes a PNG file into RGB pixels through ReadPng. ReadPng first walks the chunks:
// it checks each length and CRC, enforces chunk order, keeps the PLTE data and joins the IDAT
// data. Detail::Inflate must then produce exactly one filter byte plus the row bytes for every
// row. Each row is unfiltered against the row above it (zeros for the first row) and then copied
// as RGB or looked up in the palette. A failure returns the DecodedPng with error set and whatever
// fields were already read; Pixel is meaningful only when error is empty and x, y lie inside the
// picture.
struct DecodedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    int depth = 0;
    int colourType = 0;
    size_t paletteSize = 0;
    std::vector<int> filters;  // each row's filter type
    std::vector<uint8_t> rgb;  // width x height x 3, top row first
    std::string error;         // empty when the file was read

    uint32_t Pixel(uint32_t x, uint32_t y) const {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        // The three bytes pack as 0xRRGGBB, so 0x12, 0x34, 0x56 gives 0x123456, the same form the
        // fuzz test's colours use.
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
};

namespace detail {

// Big-endian, as every PNG integer is stored.
inline uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour nearest a + b - c, with ties going to a, then b: a=10, b=20, c=15 gives
// p=15, pa=5, pb=5, pc=0, so c.
inline uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

inline bool Inflate(const std::vector<uint8_t>& in, size_t expected, std::vector<uint8_t>& out,
                    std::string& error) {
    out.assign(expected + 1, 0);  // one byte more: a stream that is too long shows
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return error = "inflateInit", false;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH with one spare byte of room means a stream that inflates too far cannot end cleanly
    // within the buffer, or ends at expected + 1 and is caught below.
    const int result = inflate(&z, Z_FINISH);
    const size_t produced = out.size() - z.avail_out;
    // Read before inflateEnd releases the stream; input left over after Z_STREAM_END means
    // trailing bytes followed the stream.
    const bool allInput = z.avail_in == 0;
    inflateEnd(&z);
    if (result != Z_STREAM_END) return error = "zlib stream: " + std::to_string(result), false;
    if (!allInput) return error = "bytes after the zlib stream", false;
    if (produced != expected) {
        return error = "inflated " + std::to_string(produced) + " bytes, expected " +
                       std::to_string(expected),
               false;
    }
    // Drops the spare byte so the caller sees exactly the rows.
    out.resize(expected);
    return true;
}

}  // namespace detail

inline DecodedPng ReadPng(const std::vector<uint8_t>& file) {
    using detail::Be32;
    DecodedPng png;
    // Keeps the reason and hands back the partly filled result, so fields read before the failure
    // stay set.
    auto fail = [&png](std::string why) {
        png.error = std::move(why);
        return png;
    };
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return fail("signature");

    std::vector<uint8_t> palette, idat;
    size_t at = 8;
    bool sawHeader = false, sawEnd = false, idatDone = false, sawIdat = false;
    while (at < file.size()) {
        // Every chunk has at least 12 bytes: length, type and CRC of 4 each.
        if (file.size() - at < 12) return fail("truncated chunk");
        const uint32_t length = Be32(&file[at]);
        // The length is written as a subtraction from the remaining size so the sum cannot
        // overflow.
        if (length > 0x7FFFFFFFu || file.size() - at - 12 < length) return fail("chunk length");
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        // The CRC covers the type and the data, not the length field.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, &file[at + 4], length + 4));
        if (crc != Be32(data + length)) return fail("CRC of " + type);
        if (sawEnd) return fail("chunk after IEND");
        if (!sawHeader && type != "IHDR") return fail("first chunk is " + type);
        if (type == "IHDR") {
            if (sawHeader || length != 13) return fail("IHDR");
            sawHeader = true;
            png.width = Be32(data);
            png.height = Be32(data + 4);
            png.depth = data[8];
            png.colourType = data[9];
            if (data[10] || data[11] || data[12]) return fail("compression, filter or interlace");
        } else if (type == "PLTE") {
            if (sawIdat || length % 3 || length == 0 || length > 768) return fail("PLTE");
            palette.assign(data, data + length);
        } else if (type == "IDAT") {
            if (idatDone) return fail("IDAT chunks not consecutive");
            sawIdat = true;
            idat.insert(idat.end(), data, data + length);
        } else if (type == "IEND") {
            if (length != 0) return fail("IEND length");
            sawEnd = true;
        } else if (!(type[0] & 0x20)) {
            return fail("unknown critical chunk " + type);
        }
        // The first non-IDAT chunk after an IDAT closes the run, so any later IDAT fails above.
        if (sawIdat && type != "IDAT") idatDone = true;
        at += 12 + size_t{length};
    }
    if (!sawEnd) return fail("no IEND");
    if (!sawIdat) return fail("no IDAT");
    if (png.width == 0 || png.height == 0) return fail("empty picture");

    const bool indexed = png.colourType == 3;
    if (indexed) {
        if (png.depth != 1 && png.depth != 2 && png.depth != 4 && png.depth != 8)
            return fail("palette depth");
        if (palette.empty()) return fail("no PLTE");
        png.paletteSize = palette.size() / 3;
        // A palette may not hold more entries than the depth can index: depth 2 allows 4.
        if (png.paletteSize > (size_t{1} << png.depth)) return fail("palette larger than depth");
    } else if (png.colourType != 2 || png.depth != 8) {
        return fail("colour type " + std::to_string(png.colourType));
    }

    const size_t bitsPerPixel = indexed ? png.depth : 24;
    // Width 5 at depth 2 is 10 bits, so 2 bytes per row; RGB at width 5 is 15 bytes.
    const size_t rowBytes = (png.width * bitsPerPixel + 7) / 8;
    const size_t bpp = indexed ? 1 : 3;  // the filters' byte distance
    std::vector<uint8_t> raw;
    // Each row is preceded by its filter byte, hence rowBytes + 1.
    if (!detail::Inflate(idat, (rowBytes + 1) * png.height, raw, png.error)) return png;

    png.rgb.resize(size_t{png.width} * png.height * 3);
    // Above starts as zeros, which stand for the row before the first.
    std::vector<uint8_t> above(rowBytes, 0), row(rowBytes);
    for (uint32_t y = 0; y < png.height; ++y) {
        const uint8_t* in = &raw[y * (rowBytes + 1)];
        const int filter = in[0];
        if (filter > 4) return fail("filter " + std::to_string(filter));
        png.filters.push_back(filter);
        for (size_t i = 0; i < rowBytes; ++i) {
            // Bytes within the first pixel have no left neighbour and count it as 0.
            const int left = i >= bpp ? row[i - bpp] : 0;
            const int up = above[i];
            const int upLeft = i >= bpp ? above[i - bpp] : 0;
            // Average rounds down; the uint8_t cast makes the addition wrap modulo 256.
            const int predicted = filter == 0   ? 0
                                  : filter == 1 ? left
                                  : filter == 2 ? up
                                  : filter == 3 ? (left + up) / 2
                                                : detail::Paeth(left, up, upLeft);
            row[i] = static_cast<uint8_t>(in[1 + i] + predicted);
        }
        uint8_t* out = &png.rgb[size_t{y} * png.width * 3];
        for (uint32_t x = 0; x < png.width; ++x) {
            if (!indexed) {
                std::memcpy(out + 3 * x, &row[3 * x], 3);
                continue;
            }
            const size_t bit = size_t{x} * png.depth;
            // The leftmost pixel sits in the high bits: at depth 2, x=5 is bit 10, so byte 1 with
            // shift 8-2-2=4.
            const int shift = 8 - png.depth - static_cast<int>(bit % 8);
            const size_t index = (row[bit / 8] >> shift) & ((1 << png.depth) - 1);
            if (index >= png.paletteSize) return fail("index beyond the palette");
            std::memcpy(out + 3 * x, &palette[3 * index], 3);
        }
        // The bits left over in a row's last byte must be zero: width 5 at depth 2 uses 10 bits,
        // so the low 6 bits of byte 1 are checked.
        if (indexed && png.depth < 8 && (png.width * png.depth) % 8) {
            const int unused = 8 - static_cast<int>((png.width * png.depth) % 8);
            if (row[rowBytes - 1] & ((1 << unused) - 1)) return fail("padding bits not zero");
        }
        // The finished row becomes the one above; the old above is overwritten on the next pass.
        std::swap(row, above);
    }
    return png;
}

}  // namespace vorik::testing
