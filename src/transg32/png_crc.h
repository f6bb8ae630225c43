// The CRC-32 that PNG chunks end with (the reflected 0xEDB88320 polynomial).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorik::transg32 {

namespace detail {
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
inline constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();
}  // namespace detail

// Continues a CRC over more bytes: start with crc = 0, feed the pieces in order.
constexpr uint32_t Crc32(uint32_t crc, const uint8_t* data, size_t size) {
    uint32_t c = ~crc;
    for (size_t i = 0; i < size; ++i)
        c = detail::kCrcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return ~c;
}

}  // namespace vorik::transg32
