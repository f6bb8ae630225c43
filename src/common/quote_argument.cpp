#include "common/quote_argument.h"

namespace vorik {

std::wstring QuoteArgument(std::wstring_view argument) {
    // Backslashes are literal except before a quote, so a trailing run is doubled before the
    // closing quote; a quote inside is escaped (file names cannot hold one, but be exact).
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

}  // namespace vorik
