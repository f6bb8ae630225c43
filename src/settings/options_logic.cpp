#include "settings/options_logic.h"

#include "common/leading_number.h"
#include "common/rounding.h"

namespace vorik {
namespace {

// Backslash, slash, colon, asterisk, question mark, less-than, greater-than and vertical bar, the
// same eight in full width with the yen sign first, then the double quotation mark.
constexpr std::wstring_view kPrefixRefused =
    L"\\/:*?<>|\uFFE5\uFF0F\uFF1A\uFF0A\uFF1F\uFF1C\uFF1E\uFF5C\"";
constexpr wchar_t kPrefixReplacement = L'\u25A1';  // □

}  // namespace

std::optional<SizeBoxes> ReadSizeBoxes(std::wstring_view widthText, std::wstring_view heightText) {
    std::optional<int32_t> width = RoundInt32(LeadingNumber(widthText));
    std::optional<int32_t> height = RoundInt32(LeadingNumber(heightText));
    if (!width || !height) return std::nullopt;
    return SizeBoxes{*width, *height};
}

PlaceBoxes ReadPlaceBoxes(std::wstring_view leftText, std::wstring_view topText) {
    return {LeadingNumber(leftText), LeadingNumber(topText)};
}

std::wstring FilterPrefix(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& ch : out) {
        if (kPrefixRefused.find(ch) != std::wstring_view::npos) ch = kPrefixReplacement;
    }
    return out;
}

}  // namespace vorik
