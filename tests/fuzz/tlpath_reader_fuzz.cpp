// Arbitrary bytes as "tlpath.txt": the first line read as UTF-8 or ANSI, then the log base
// folder resolved from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text_lines.h"
#include "settings/folders.h"

namespace {

// Stands in for the ANSI code page: one character per byte, marked above U+FFFF so its output
// cannot be mistaken for a UTF-8 reading.
constexpr wchar_t kAnsiMark = 0xF8FF;
std::wstring MarkedLatin1(std::string_view bytes) {
    std::wstring text(1, kAnsiMark);
    for (char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

// The text back in UTF-8, for the round trip.
std::string Utf8(const std::wstring& text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view line = vorik::FirstLineBytes(bytes);
    std::wstring text = vorik::FirstLineUtf8OrAnsi(bytes, MarkedLatin1);
    Check(text.find_first_of(L"\r\n") == std::wstring::npos);

    std::string_view body = line;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    bool viaAnsi = !text.empty() && text[0] == kAnsiMark && MarkedLatin1(line) == text;
    if (!viaAnsi) {
        // Read as UTF-8: it encodes back to the line, less a leading byte-order mark.
        Check(Utf8(text) == body);
    } else {
        // ANSI only when UTF-8 could not read it, or when nothing above ASCII asked for it.
        bool ascii = true;
        for (char c : line)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        Check(ascii || !vorik::DecodeUtf8(body));
    }

    // The folder resolution takes the line as it was read: that name, or the root.
    std::wstring named = viaAnsi ? text.substr(1) : text;
    bool exists = size % 2;
    vorik::FolderQueries fs;
    fs.fileExists = [](const std::wstring& path) { return path == L"C:\\Tools\\tlpath.txt"; };
    fs.pathExists = [&](const std::wstring& path) { return exists && path == named; };
    fs.firstLine = [&](const std::wstring&) { return std::optional<std::wstring>(named); };
    std::wstring base = vorik::LogBaseFolderFor(L"C:\\Tools", fs);
    Check(base == (exists && !named.empty() ? named : L"C:\\"));
    return 0;
}
