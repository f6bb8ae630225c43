#include "capture/print_rules.h"

#include <cwchar>
#include <iterator>

#include "common/leading_number.h"
#include "common/rounding.h"

namespace vorik {
namespace {

std::wstring Decimal(double value) {
    // Fifteen significant digits: plain decimal text without noise from binary fractions.
    wchar_t buffer[64];
    std::swprintf(buffer, std::size(buffer), L"%.15g", value);
    return buffer;
}

// "1" below one copy, and the most copies above it: a count like 1e5 would spool that many
// pages and hold the program until they are done.
std::wstring WithinCopies(std::wstring text) {
    double value = LeadingNumber(text);
    if (value < 1) return L"1";
    if (value > kMaxCopies) return std::to_wstring(kMaxCopies);
    return text;
}

}  // namespace

std::wstring NarrowFullWidth(std::wstring_view text) {
    std::wstring narrow(text);
    for (wchar_t& c : narrow) {
        if (c >= 0xFF01 && c <= 0xFF5E) {
            c = static_cast<wchar_t>(c - 0xFF01 + 0x21);
        } else if (c == 0x3000) {
            c = L' ';
        }
    }
    return narrow;
}

std::wstring CopiesUp(std::wstring_view text) {
    return WithinCopies(Decimal(LeadingNumber(text) + 1));
}

std::wstring CopiesDown(std::wstring_view text) {
    return WithinCopies(Decimal(LeadingNumber(text) - 2));
}

std::wstring CopiesOnClose(std::wstring_view text) {
    return WithinCopies(NarrowFullWidth(text));
}

int32_t CopiesCount(std::wstring_view text) {
    double value = LeadingNumber(text);
    if (value > kMaxCopies) return kMaxCopies;
    return RoundInt32(value).value_or(0);
}

std::wstring ChoiceField(std::wstring_view line) {
    size_t start = line.find_first_not_of(L" \t");
    if (start == std::wstring_view::npos) return L"";
    line.remove_prefix(start);
    if (line.front() == L'"') {
        line.remove_prefix(1);
        return std::wstring(line.substr(0, line.find(L'"')));
    }
    return std::wstring(line.substr(0, line.find(L',')));
}

std::vector<char> ChoiceFileBytes(std::string_view ansiName) {
    std::vector<char> bytes(ansiName.begin(), ansiName.end());
    for (int line = 0; line < 5; ++line) {
        bytes.push_back('\r');
        bytes.push_back('\n');
    }
    return bytes;
}

int32_t PixelsToHundredthsMm(int32_t pixels, double dpi) {
    return RoundInt32Clamped(pixels * 2540.0 / dpi);
}

PrintPlacement FitCapture(float pw, float ph, int32_t wm, int32_t hm) {
    float a = 1;
    float fw = static_cast<float>(wm), fh = static_cast<float>(hm);
    if (pw < fw) a = pw / fw;
    if (ph < fh * a) a = ph / fh;
    if (a != 1) return {(pw - fw * a) / 2, 0, fw * a, fh * a};
    return {0, 0, fw * 1440 / 2540, fh * 1440 / 2540};
}

}  // namespace vorik
