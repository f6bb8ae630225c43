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

std::optional<int32_t> BoxNumber(std::wstring_view text) {
    return RoundInt32(LeadingNumber(text));
}

}  // namespace

std::optional<FrameSize> ChangeSize(std::wstring_view widthText, std::wstring_view heightText,
                                    const OptionsContext& c) {
    std::optional<int32_t> w = BoxNumber(widthText), h = BoxNumber(heightText);
    if (!w || !h) return std::nullopt;
    const double pl = c.pl, pt = c.pt;
    const Scale& s = c.scale;
    // The capture area plus the margins around it, in whole pixels, then in twips.
    std::optional<int32_t> widthPx = RoundInt32(*w + s.ToPixelsUnrounded(2 * pl));
    std::optional<int32_t> heightPx =
        RoundInt32(*h + s.ToPixelsUnrounded(pt) + s.ToPixelsUnrounded(pl));
    if (!widthPx || !heightPx) return std::nullopt;
    std::optional<int32_t> width = RoundInt32(s.ToTwipsUnrounded(*widthPx));
    std::optional<int32_t> height = RoundInt32(s.ToTwipsUnrounded(*heightPx));
    if (!width || !height) return std::nullopt;
    FrameSize size{*width, *height};
    if (size.width < c.minWidth) size.width = c.minWidth;
    if (size.height < c.minHeight) size.height = c.minHeight;
    return size;
}

std::optional<FramePlace> ChangePosition(std::wstring_view leftText, std::wstring_view topText,
                                         const OptionsContext& c) {
    const double pl = c.pl, pt = c.pt;
    const Scale& s = c.scale;
    std::optional<int32_t> xPx = RoundInt32(LeadingNumber(leftText) - s.ToPixelsUnrounded(pl));
    std::optional<int32_t> yPx = RoundInt32(LeadingNumber(topText) - s.ToPixelsUnrounded(pt));
    if (!xPx || !yPx) return std::nullopt;
    std::optional<int32_t> x = RoundInt32(s.ToTwipsUnrounded(*xPx));
    std::optional<int32_t> y = RoundInt32(s.ToTwipsUnrounded(*yPx));
    if (!x || !y) return std::nullopt;

    bool moveHint = false;
    // The capture area's left edge stays on the screen; a top at or above it gets the hint.
    if (*x < -pl) x = RoundInt32(-pl);
    if (*y <= -pt) {
        y = RoundInt32(-pt);
        moveHint = true;
    }
    // The right and bottom edges come last, so they win over the left and top ones.
    const double right = c.sw - (double{c.pw} + pl);
    const double bottom = c.sh - (double{c.ph} + c.s + pl);
    if (x && *x > right) x = RoundInt32(right);
    if (y && *y > bottom) y = RoundInt32(bottom);
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, moveHint};
}

std::optional<FramePlace> CentreFrame(const OptionsContext& c) {
    std::optional<int32_t> cx = RoundInt32((double{c.sw} - c.pw) / 2);
    std::optional<int32_t> cy = RoundInt32((double{c.sh} - c.ph) / 2);
    if (!cx || !cy) return std::nullopt;
    std::optional<int32_t> x = RoundInt32(*cx - double{c.pl});
    std::optional<int32_t> y = RoundInt32(*cy - double{c.pt});
    if (!x || !y) return std::nullopt;
    return FramePlace{*x, *y, false};
}

std::wstring FilterPrefix(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& ch : out) {
        if (kPrefixRefused.find(ch) != std::wstring_view::npos) ch = kPrefixReplacement;
    }
    return out;
}

}  // namespace vorik
