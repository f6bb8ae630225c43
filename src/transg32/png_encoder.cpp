#include "transg32/png_encoder.h"

#include <zlib.h>

#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "transg32/png_crc.h"
#include "transg32/png_filters.h"
#include "transg32/png_palette.h"

namespace vorik::transg32 {
namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourPalette = 3;
// PNG's limit for a width, a height and a chunk's length.
constexpr uint32_t kPngMax = 0x7FFFFFFFu;
// An IDAT chunk is closed when it holds this much: no one chunk has to hold the whole stream, and
// a small picture's file does not start out with a large block to clear.
constexpr size_t kIdatBytes = size_t{1} << 16;

void PutBe32(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// Appends length, type, data and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& file, const char (&type)[5], const uint8_t* data,
                 uint32_t size) {
    const size_t start = file.size();
    file.resize(start + 8 + size + 4);
    uint8_t* chunk = file.data() + start;
    PutBe32(chunk, size);
    std::memcpy(chunk + 4, type, 4);
    if (size > 0) std::memcpy(chunk + 8, data, size);
    PutBe32(chunk + 8 + size, Crc32(0, chunk + 4, size + 4));
}

// A zlib stream whose output goes straight into IDAT chunks at the end of file.
class IdatWriter {
  public:
    IdatWriter(std::vector<uint8_t>& file, const DeflateSettings& settings) : file_(file) {
        constexpr int kWindowBits = 15;
        constexpr int kMemoryLevel = 9;  // the largest hash table: faster matching
        const int result = deflateInit2(&stream_, settings.level, Z_DEFLATED, kWindowBits,
                                        kMemoryLevel, settings.strategy);
        if (result == Z_MEM_ERROR) throw std::bad_alloc();
        ready_ = result == Z_OK;
        if (ready_ && settings.maxChain > 0) {
            constexpr int kGoodLength = 8, kMaxLazy = 16;  // level 6's
            constexpr int kNiceLength = 258;               // the longest match deflate has
            ready_ = deflateTune(&stream_, kGoodLength, kMaxLazy, kNiceLength, settings.maxChain) ==
                     Z_OK;
        }
    }
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;
    ~IdatWriter() {
        if (ready_) deflateEnd(&stream_);
    }

    bool Ready() const { return ready_; }

    // Compresses size more bytes; with last, ends the stream and closes the last chunk.
    bool Add(const uint8_t* data, size_t size, bool last) {
        const int flush = last ? Z_FINISH : Z_NO_FLUSH;
        stream_.next_in = const_cast<Bytef*>(data);  // zlib's older signatures lack const
        stream_.avail_in = static_cast<uInt>(size);
        for (;;) {
            if (chunkStart_ == kNoChunk) OpenChunk();
            const int result = deflate(&stream_, flush);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return false;
            if (stream_.avail_out == 0) {
                CloseChunk();
                continue;
            }
            if (last ? result == Z_STREAM_END : stream_.avail_in == 0) break;
            if (result == Z_BUF_ERROR) return false;  // no progress with room left: cannot be
        }
        if (last) CloseChunk();
        return true;
    }

  private:
    static constexpr size_t kNoChunk = SIZE_MAX;

    void OpenChunk() {
        chunkStart_ = file_.size();
        file_.resize(chunkStart_ + 8 + kIdatBytes);
        stream_.next_out = file_.data() + chunkStart_ + 8;
        stream_.avail_out = static_cast<uInt>(kIdatBytes);
    }

    void CloseChunk() {
        const size_t size = kIdatBytes - stream_.avail_out;
        uint8_t* chunk = file_.data() + chunkStart_;
        if (size == 0) {
            file_.resize(chunkStart_);
        } else {
            PutBe32(chunk, static_cast<uint32_t>(size));
            std::memcpy(chunk + 4, "IDAT", 4);
            const uint32_t crc = Crc32(0, chunk + 4, size + 4);
            file_.resize(chunkStart_ + 8 + size + 4);
            PutBe32(file_.data() + chunkStart_ + 8 + size, crc);
        }
        chunkStart_ = kNoChunk;
    }

    std::vector<uint8_t>& file_;
    z_stream stream_{};
    bool ready_ = false;
    size_t chunkStart_ = kNoChunk;
};

void AppendHeader(std::vector<uint8_t>& file, const BgrPicture& picture, uint8_t depth,
                  uint8_t colourType) {
    uint8_t header[13] = {};
    PutBe32(header, picture.width);
    PutBe32(header + 4, picture.height);
    header[8] = depth;
    header[9] = colourType;
    // 10, 11, 12: deflate, adaptive filtering, no interlace: all zero.
    AppendChunk(file, "IHDR", header, sizeof header);
}

// Palette rows go unfiltered: their bytes are indices, so differences between them mean nothing.
bool WriteIndexed(std::vector<uint8_t>& file, const BgrPicture& picture,
                  const IndexedPicture& indexed, const DeflateSettings& settings) {
    const int depth = PaletteBitDepth(indexed.colours.size());
    AppendHeader(file, picture, static_cast<uint8_t>(depth), kColourPalette);
    std::vector<uint8_t> palette(indexed.colours.size() * 3);
    for (size_t i = 0; i < indexed.colours.size(); ++i) {
        const uint32_t colour = indexed.colours[i];
        palette[3 * i] = static_cast<uint8_t>(colour >> 16);
        palette[3 * i + 1] = static_cast<uint8_t>(colour >> 8);
        palette[3 * i + 2] = static_cast<uint8_t>(colour);
    }
    AppendChunk(file, "PLTE", palette.data(), static_cast<uint32_t>(palette.size()));

    IdatWriter idat(file, settings);
    if (!idat.Ready()) return false;
    const size_t width = picture.width;
    std::vector<uint8_t> row(1 + PackedRowBytes(width, depth));  // row[0]: filter None
    for (uint32_t y = 0; y < picture.height; ++y) {
        PackRow(indexed.indices.data() + width * y, width, depth, row.data() + 1);
        if (!idat.Add(row.data(), row.size(), y + 1 == picture.height)) return false;
    }
    return true;
}

bool WriteRgb(std::vector<uint8_t>& file, const BgrPicture& picture,
              const DeflateSettings& settings) {
    AppendHeader(file, picture, 8, kColourRgb);
    IdatWriter idat(file, settings);
    if (!idat.Ready()) return false;
    const size_t length = static_cast<size_t>(picture.width) * 3;
    std::vector<uint8_t> above(length, 0);  // the row above the first is all zero
    std::vector<uint8_t> row(length);
    std::vector<uint8_t> filtered(1 + length);  // the filter type byte, then the row
    for (uint32_t y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.Row(y);
        for (size_t i = 0; i < length; i += 3) {
            row[i] = bgr[i + 2];
            row[i + 1] = bgr[i + 1];
            row[i + 2] = bgr[i];
        }
        const PngFilter filter = ChooseRgbFilter(row.data(), above.data(), length);
        filtered[0] = static_cast<uint8_t>(filter);
        FilterRow(filter, row.data(), above.data(), length, 3, filtered.data() + 1);
        if (!idat.Add(filtered.data(), filtered.size(), y + 1 == picture.height)) return false;
        std::swap(row, above);
    }
    return true;
}

}  // namespace

SaveStatus EncodePng(const BgrPicture& picture, std::vector<uint8_t>& file,
                     const DeflateSettings& settings) {
    file.clear();
    if (!picture.bits || picture.width == 0 || picture.height == 0 || picture.width > kPngMax ||
        picture.height > kPngMax || picture.stride / 3 < picture.width) {
        return SaveStatus::kBadArgument;
    }
    file.assign(std::begin(kSignature), std::end(kSignature));
    const std::optional<IndexedPicture> indexed = IndexColours(picture);
    const bool written = indexed ? WriteIndexed(file, picture, *indexed, settings)
                                 : WriteRgb(file, picture, settings);
    if (!written) {
        file.clear();
        return SaveStatus::kEncode;
    }
    AppendChunk(file, "IEND", nullptr, 0);
    return SaveStatus::kSaved;
}

}  // namespace vorik::transg32
