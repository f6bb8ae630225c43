#include "common/text_lines.h"

#include <algorithm>
#include <cstdint>

namespace vorik {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void Append(std::wstring& text, char32_t c) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (c > 0xFFFF) {
            c -= 0x10000;
            text += static_cast<wchar_t>(0xD800 + (c >> 10));
            text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
            return;
        }
    }
    text += static_cast<wchar_t>(c);
}

}  // namespace

std::string_view FirstLineBytes(std::string_view bytes) {
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

std::optional<std::wstring> DecodeUtf8(std::string_view bytes) {
    std::wstring text;
    size_t i = 0;
    while (i < bytes.size()) {
        auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
        uint8_t lead = byte(i);
        int extra = 0;
        char32_t c = 0, least = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return std::nullopt;  // a continuation byte, or a lead that no character has
        }
        if (bytes.size() - i <= static_cast<size_t>(extra)) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            uint8_t next = byte(i + k);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        Append(text, c);
        i += 1 + extra;
    }
    return text;
}

std::wstring FirstLineUtf8OrAnsi(std::string_view bytes, const AnsiDecoder& ansi) {
    std::string_view line = FirstLineBytes(bytes);
    bool nonAscii = std::any_of(line.begin(), line.end(),
                                [](char c) { return static_cast<uint8_t>(c) > 0x7F; });
    if (nonAscii) {
        std::string_view body = line;
        if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            body.remove_prefix(kByteOrderMark.size());
        }
        if (std::optional<std::wstring> text = DecodeUtf8(body)) return *text;
    }
    return ansi(line);
}

}  // namespace vorik
