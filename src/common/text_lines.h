// The first line of a small text file, read from its bytes: the user's own files may be saved in
// the ANSI code page or as UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorik {

// The bytes up to the first CR or LF.
std::string_view FirstLineBytes(std::string_view bytes);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); nullopt otherwise.
// Characters beyond U+FFFF become surrogate pairs where wchar_t has 16 bits.
std::optional<std::wstring> DecodeUtf8(std::string_view bytes);

// The ANSI code page's reading of some bytes.
using AnsiDecoder = std::function<std::wstring(std::string_view)>;

// The first line as UTF-8 when it is valid UTF-8 and holds a byte above 0x7F (a byte-order mark
// counts, and is dropped); any other line through ansi. Pure ASCII reads the same either way.
std::wstring FirstLineUtf8OrAnsi(std::string_view bytes, const AnsiDecoder& ansi);

}  // namespace vorik
