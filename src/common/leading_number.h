// The number a text begins with, as every text box, relay text and settings line is read.
#pragma once

#include <string_view>

namespace vorik {

// Skips leading blanks, then reads an optional sign, digits, an optional "." and fraction and an
// optional exponent. "." is the decimal point in every locale. 0 when the text holds no number.
double LeadingNumber(std::wstring_view text);

}  // namespace vorik
