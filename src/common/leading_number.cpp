#include "common/leading_number.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vorik {
namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

// Appends the run of digits starting at i; returns how many.
size_t TakeDigits(std::wstring_view text, size_t& i, std::string& out) {
    size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        out += static_cast<char>(text[i++]);
    return i - start;
}

}  // namespace

double LeadingNumber(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;

    // Collected as ASCII and parsed by from_chars, which ignores the locale's decimal point.
    std::string number;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        if (text[i] == L'-') number += '-';
        ++i;
    }
    size_t digits = TakeDigits(text, i, number);
    if (i < text.size() && text[i] == L'.') {
        number += '.';
        ++i;
        digits += TakeDigits(text, i, number);
    }
    if (digits == 0) return 0.0;

    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) {
            exponent += static_cast<char>(text[j++]);
        }
        if (TakeDigits(text, j, exponent) > 0) number += exponent;  // "2e" is just 2
    }

    double value = 0.0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small is 0; too large keeps its sign so integer conversions report the overflow.
        bool negative = number[0] == '-';
        bool huge = number.find("e-") == std::string::npos;
        return huge ? (negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    }
    return error == std::errc() ? value : 0.0;
}

}  // namespace vorik
