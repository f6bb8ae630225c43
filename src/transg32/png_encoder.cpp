#include "transg32/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "transg32/png_crc.h"
#include "transg32/png_filters.h"
#include "transg32/png_palette.h"
#include "transg32/png_parallel.h"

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

// Appends the zlib stream, given in pieces, as IDAT chunks of kIdatBytes (the last one less).
class IdatWriter {
  public:
    explicit IdatWriter(std::vector<uint8_t>& file) : file_(file) {}
    IdatWriter(const IdatWriter&) = delete;
    IdatWriter& operator=(const IdatWriter&) = delete;

    void Add(const uint8_t* data, size_t size) {
        while (size > 0) {
            if (filled_ == kIdatBytes) Close();
            if (chunkStart_ == kNoChunk) {
                chunkStart_ = file_.size();
                file_.resize(chunkStart_ + 8);
            }
            const size_t part = std::min(size, kIdatBytes - filled_);
            file_.insert(file_.end(), data, data + part);
            filled_ += part;
            data += part;
            size -= part;
        }
    }

    void Close() {
        if (chunkStart_ == kNoChunk) return;
        uint8_t* chunk = file_.data() + chunkStart_;
        PutBe32(chunk, static_cast<uint32_t>(filled_));
        std::memcpy(chunk + 4, "IDAT", 4);
        const uint32_t crc = Crc32(0, chunk + 4, filled_ + 4);
        file_.resize(file_.size() + 4);
        PutBe32(file_.data() + file_.size() - 4, crc);
        chunkStart_ = kNoChunk;
        filled_ = 0;
    }

  private:
    static constexpr size_t kNoChunk = SIZE_MAX;
    std::vector<uint8_t>& file_;
    size_t chunkStart_ = kNoChunk;
    size_t filled_ = 0;
};

// Where the bands of rows start and end.
struct BandLayout {
    size_t rowBytes = 0;  // with the filter type byte
    size_t rows = 0;
    size_t bands = 1;

    // The first row of band (band == bands: the end).
    size_t Start(size_t band) const { return rows * band / bands; }
    size_t Bytes(size_t band) const { return (Start(band + 1) - Start(band)) * rowBytes; }
};

// Runs work(band, deflater) for every band, on as many threads as the processors allow, each
// thread with a deflater of its own. Which thread takes which band changes nothing in the result.
template <class Deflater, class Work>
void ForEachBand(size_t bands, Work work) {
    struct Shared {
        std::atomic<size_t> next{0};
        size_t bands;
        Work& work;
    } shared{{}, bands, work};
    const auto body = [](void* context) {
        Shared& shared = *static_cast<Shared*>(context);
        Deflater deflater;
        for (size_t band; (band = shared.next.fetch_add(1)) < shared.bands;)
            shared.work(band, deflater);
    };
    if (bands == 1) {
        body(&shared);
    } else {
        RunOnThreads(bands, body, &shared);
    }
}

// What a band's work ended with; a thread cannot let an exception escape.
enum class BandResult : uint8_t { Done, Failed, NoMemory };

// A z_stream for raw deflate, made once per thread and reset for each band it takes.
class Deflater {
  public:
    Deflater() = default;
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    ~Deflater() {
        if (open_) deflateEnd(&stream_);
    }

    BandResult Start(const DeflateSettings& settings) {
        if (open_) {
            if (deflateReset(&stream_) != Z_OK) return BandResult::Failed;
        } else {
            constexpr int kRawWindowBits = -15;  // no zlib header or trailer: the bands are joined
            const int init = deflateInit2(&stream_, settings.level, Z_DEFLATED, kRawWindowBits,
                                          settings.memoryLevel, settings.strategy);
            if (init == Z_MEM_ERROR) return BandResult::NoMemory;
            if (init != Z_OK) return BandResult::Failed;
            open_ = true;
        }
        // A reset brings back the level's own parameters.
        if (settings.maxChain > 0 && deflateTune(&stream_, settings.goodLength, settings.maxLazy,
                                                 settings.niceLength, settings.maxChain) != Z_OK) {
            return BandResult::Failed;
        }
        return BandResult::Done;
    }

    z_stream& Stream() { return stream_; }

  private:
    z_stream stream_{};
    bool open_ = false;
};

// One band compressed as raw deflate blocks ending on a byte boundary (the last band ends the
// stream), and the Adler-32 of its rows.
struct CompressedBand {
    std::unique_ptr<uint8_t[]> bytes;  // room for the most deflate can make; size of it used
    size_t size = 0;
    uLong adler = 0;
};

// Rows go to deflate about this many bytes at a time (at least a row), so no copy of the whole
// filtered picture is ever made. It is twice the window, so a band's history fits too.
constexpr size_t kWindow = size_t{1} << 15;
constexpr size_t kPieceBytes = 2 * kWindow;

// Compresses one band of the rows that fill(first, end, out) writes, priming the dictionary with
// the bytes of the rows before it, so matches reach back across the edge as in one stream.
template <class Fill>
BandResult CompressBand(const BandLayout& layout, size_t band, const Fill& fill,
                        const DeflateSettings& settings, Deflater& deflater,
                        CompressedBand& out) noexcept {
    const size_t size = layout.Bytes(band);
    if (size > UINT32_MAX / 2) return BandResult::Failed;  // no band is this large: kBandBytes
    const size_t pieceRows = std::max<size_t>(1, kPieceBytes / layout.rowBytes);
    try {
        std::unique_ptr<uint8_t[]> rows =
            std::make_unique_for_overwrite<uint8_t[]>(pieceRows * layout.rowBytes);
        if (const BandResult started = deflater.Start(settings); started != BandResult::Done)
            return started;
        z_stream& stream = deflater.Stream();
        const size_t first = layout.Start(band), end = layout.Start(band + 1);
        if (first > 0) {
            const size_t historyRows = (kWindow + layout.rowBytes - 1) / layout.rowBytes;
            const size_t from = first - std::min(first, historyRows);
            fill(from, first, rows.get());
            const size_t bytes = (first - from) * layout.rowBytes;
            const size_t history = std::min(bytes, kWindow);
            if (deflateSetDictionary(&stream, rows.get() + bytes - history,
                                     static_cast<uInt>(history)) != Z_OK) {
                return BandResult::Failed;
            }
        }
        // The bound holds for a stream's end; a flush adds a few bytes.
        constexpr size_t kFlushRoom = 64;
        const size_t room = deflateBound(&stream, static_cast<uLong>(size)) + kFlushRoom;
        out.bytes = std::make_unique_for_overwrite<uint8_t[]>(room);
        stream.next_out = out.bytes.get();
        stream.avail_out = static_cast<uInt>(room);
        out.adler = adler32(0, nullptr, 0);
        const bool lastBand = band + 1 == layout.bands;
        for (size_t y = first; y < end; y += pieceRows) {
            const size_t count = std::min(pieceRows, end - y);
            const size_t bytes = count * layout.rowBytes;
            fill(y, y + count, rows.get());
            out.adler = adler32(out.adler, rows.get(), static_cast<uInt>(bytes));
            const bool lastPiece = y + count == end;
            stream.next_in = rows.get();
            stream.avail_in = static_cast<uInt>(bytes);
            const int flush = !lastPiece ? Z_NO_FLUSH : lastBand ? Z_FINISH : Z_SYNC_FLUSH;
            const int result = deflate(&stream, flush);
            // The room is enough for all, so anything short of it is a failure.
            const bool done = flush == Z_FINISH
                                  ? result == Z_STREAM_END
                                  : result == Z_OK && stream.avail_in == 0 && stream.avail_out > 0;
            if (!done) return BandResult::Failed;
        }
        out.size = room - stream.avail_out;
        return BandResult::Done;
    } catch (const std::bad_alloc&) {
        return BandResult::NoMemory;
    }
}

// Appends the zlib stream of the rows fill writes as IDAT chunks: the header, the bands
// compressed in parallel, the Adler-32 of all. False if zlib refuses; throws std::bad_alloc.
template <class Fill>
bool AppendStream(std::vector<uint8_t>& file, size_t rowBytes, size_t rows, const Fill& fill,
                  const DeflateSettings& settings) {
    BandLayout layout;
    layout.rowBytes = rowBytes;
    layout.rows = rows;
    layout.bands = settings.bands > 0 ? std::min<size_t>(static_cast<size_t>(settings.bands), rows)
                                      : BandCount(rowBytes, rows);
    std::vector<CompressedBand> compressed(layout.bands);
    std::vector<BandResult> results(layout.bands, BandResult::Failed);
    ForEachBand<Deflater>(layout.bands, [&](size_t band, Deflater& deflater) {
        results[band] = CompressBand(layout, band, fill, settings, deflater, compressed[band]);
    });
    if (std::find(results.begin(), results.end(), BandResult::NoMemory) != results.end())
        throw std::bad_alloc();
    if (std::find(results.begin(), results.end(), BandResult::Failed) != results.end())
        return false;

    size_t total = 2 + 4;
    for (const CompressedBand& band : compressed)
        total += band.size;
    file.reserve(file.size() + total + (total / kIdatBytes + 1) * 12 + 12);  // and the IEND

    // The header: a 32 KiB window, the level's class, no dictionary, a multiple of 31 in all.
    const int level = settings.level < 0 ? 6 : settings.level;
    const unsigned levelClass = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    constexpr unsigned kMethod = 0x78;  // deflate, 32 KiB window
    unsigned flags = levelClass << 6;
    flags += (31 - (kMethod * 256 + flags) % 31) % 31;
    const uint8_t header[2] = {static_cast<uint8_t>(kMethod), static_cast<uint8_t>(flags)};

    IdatWriter idat(file);
    idat.Add(header, sizeof header);
    uLong adler = adler32(0, nullptr, 0);
    for (size_t band = 0; band < layout.bands; ++band) {
        idat.Add(compressed[band].bytes.get(), compressed[band].size);
        adler = adler32_combine(adler, compressed[band].adler,
                                static_cast<z_off_t>(layout.Bytes(band)));
    }
    uint8_t trailer[4];
    PutBe32(trailer, static_cast<uint32_t>(adler));
    idat.Add(trailer, sizeof trailer);
    idat.Close();
    return true;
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

    const size_t width = picture.width;
    const size_t rowBytes = 1 + PackedRowBytes(width, depth);
    const auto fill = [&](size_t first, size_t end, uint8_t* out) {
        for (size_t y = first; y < end; ++y, out += rowBytes) {
            out[0] = static_cast<uint8_t>(PngFilter::None);
            PackRow(indexed.indices.get() + width * y, width, depth, out + 1);
        }
    };
    return AppendStream(file, rowBytes, picture.height, fill, settings);
}

void RgbRow(const uint8_t* bgr, size_t length, uint8_t* rgb) {
    for (size_t i = 0; i < length; i += 3) {
        rgb[i] = bgr[i + 2];
        rgb[i + 1] = bgr[i + 1];
        rgb[i + 2] = bgr[i];
    }
}

bool WriteRgb(std::vector<uint8_t>& file, const BgrPicture& picture,
              const DeflateSettings& settings) {
    AppendHeader(file, picture, 8, kColourRgb);
    const size_t length = static_cast<size_t>(picture.width) * 3;
    // Any run of rows filters as in one pass: the row above the first is the picture's (all zero
    // above the top).
    const auto fill = [&](size_t first, size_t end, uint8_t* out) {
        std::vector<uint8_t> above(length, 0), row(length);
        if (first > 0) RgbRow(picture.Row(static_cast<uint32_t>(first - 1)), length, above.data());
        for (size_t y = first; y < end; ++y, out += 1 + length) {
            RgbRow(picture.Row(static_cast<uint32_t>(y)), length, row.data());
            const PngFilter filter = ChooseRgbFilter(row.data(), above.data(), length);
            out[0] = static_cast<uint8_t>(filter);
            FilterRow(filter, row.data(), above.data(), length, 3, out + 1);
            std::swap(row, above);
        }
    };
    return AppendStream(file, 1 + length, picture.height, fill, settings);
}

}  // namespace

size_t BandCount(size_t rowBytes, size_t rows) {
    const size_t bands = rowBytes * rows / kBandBytes;
    return std::max<size_t>(1, std::min({bands, kMaxBands, rows}));
}

SaveStatus EncodePng(const BgrPicture& picture, std::vector<uint8_t>& file,
                     const DeflateSettings& settings) {
    file.clear();
    if (!picture.bits || picture.width == 0 || picture.height == 0 || picture.width > kPngMax ||
        picture.height > kPngMax || picture.stride / 3 < picture.width) {
        return SaveStatus::BadArgument;
    }
    file.assign(std::begin(kSignature), std::end(kSignature));
    const std::optional<IndexedPicture> indexed = IndexColours(picture);
    const bool written = indexed ? WriteIndexed(file, picture, *indexed, settings)
                                 : WriteRgb(file, picture, settings);
    if (!written) {
        file.clear();
        return SaveStatus::Encode;
    }
    AppendChunk(file, "IEND", nullptr, 0);
    return SaveStatus::Saved;
}

}  // namespace vorik::transg32
