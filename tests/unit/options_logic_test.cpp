/*
 * Checks how the options window's text boxes are read and how the file-name prefix is filtered.
 * ReadSizeBoxes takes the leading number of each box and rounds it half to even; it refuses the
 * pair as a whole when either value leaves the 32-bit range. ReadPlaceBoxes takes the leading
 * numbers unrounded and keeps out-of-range values for a later rule to refuse. FilterPrefix swaps
 * every refused character for one white square and leaves the rest as they are.
 */
#include "settings/options_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace vorik {
namespace {

TEST(ReadSizeBoxes, LeadingNumbersRoundedRefusedBeyond32Bits) {
    struct Case {
        const char* name;
        const wchar_t *width, *height;
        // nullopt refuses both boxes, even when the other one (640 or 480 here) is valid.
        std::optional<SizeBoxes> want;
    } cases[] = {
        {"design size", L"640", L"480", SizeBoxes{640, 480}},
        {"leading number of the text", L" 320px", L"240.0abc", SizeBoxes{320, 240}},
        {"empty boxes count as 0", L"", L"", SizeBoxes{0, 0}},
        {"negative, and no number", L"-5", L"x", SizeBoxes{-5, 0}},
        {"halves go to even", L"100.5", L"101.5", SizeBoxes{100, 102}},
        {"the ends of 32 bits", L"2147483647", L"-2147483648",
         SizeBoxes{2147483647, -2147483647 - 1}},
        {"a half above the largest", L"2147483647.5", L"480", std::nullopt},
        {"box beyond 32 bits", L"640", L"-2147483649", std::nullopt},
        {"exponent beyond 32 bits", L"1e10", L"480", std::nullopt},
        {"beyond every number", L"640", L"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing optionals checks presence as well as the two values.
        EXPECT_EQ(ReadSizeBoxes(c.width, c.height), c.want);
    }
}

TEST(ReadPlaceBoxes, LeadingNumbersUnrounded) {
    struct Case {
        const char* name;
        const wchar_t *left, *top;
        PlaceBoxes want;
    } cases[] = {
        {"whole numbers", L"100", L"-30", PlaceBoxes{100, -30}},
        {"empty boxes count as 0", L"", L"x", PlaceBoxes{0, 0}},
        {"fractions kept for the rule to round", L"99.25", L" 100.25px", PlaceBoxes{99.25, 100.25}},
        // Out of range only once the frame's margins are taken away: the rule refuses these.
        {"beyond 32 bits kept", L"3000000000", L"1e999", PlaceBoxes{3000000000.0, HUGE_VAL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPlaceBoxes(c.left, c.top), c.want);
    }
}

TEST(FilterPrefix, EveryRefusedCharacterBecomesOneSquare) {
    const std::wstring refused = L"\\/:*?<>|\uFFE5\uFF0F\uFF1A\uFF0A\uFF1F\uFF1C\uFF1E\uFF5C\"";
    // Guards the loop: if a character were dropped from the string, the count would show it.
    ASSERT_EQ(refused.size(), 17u);
    for (wchar_t ch : refused) {
        SCOPED_TRACE(static_cast<int>(ch));
        // Each character appears twice between letters, so every occurrence must be replaced, and
        // each by exactly one square.
        EXPECT_EQ(FilterPrefix(std::wstring(L"a") + ch + L"b" + ch), L"a\u25A1b\u25A1");
    }
}

TEST(FilterPrefix, OtherCharactersStay) {
    struct Case {
        const wchar_t *in, *want;
    } cases[] = {
        {L"a:b", L"a\u25A1b"},
        {L"C:\\logs/\"x\"*?", L"C\u25A1\u25A1logs\u25A1\u25A1x\u25A1\u25A1\u25A1"},
        {L"\uFF02quoted\uFF02", L"\uFF02quoted\uFF02"},  // full-width quotation mark
        {L"\u00A5yen \uFFE5", L"\u00A5yen \u25A1"},      // only the full-width yen sign
        {L"キャプチャ_01 .-", L"キャプチャ_01 .-"},
        {L"\u25A1", L"\u25A1"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterPrefix(c.in), c.want);
    }
}

}  // namespace
}  // namespace vorik
