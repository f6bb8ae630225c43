#include "settings/options_logic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorik {
namespace {

// The design frame (656 x 527 pixels, a 640 x 480 capture area) on a 1280 x 1024 screen at
// 15 twips per pixel.
OptionsContext Design() {
    OptionsContext c;
    c.pl = 120;
    c.pt = 585;
    c.pw = 9600;
    c.ph = 7200;
    c.s = 465;
    c.minWidth = 360;
    c.minHeight = 825;
    c.scale = Scale(96);
    c.sw = 19200;
    c.sh = 15360;
    return c;
}

// 120 dpi: 12 twips per pixel, so the top offset is 48.75 pixels.
OptionsContext At120Dpi() {
    OptionsContext c = Design();
    c.scale = Scale(120);
    c.sw = 15360;
    c.sh = 12288;
    return c;
}

TEST(ChangeSize, CaptureAreaPlusMarginsClampedToTheMinimum) {
    struct Case {
        const char* name;
        OptionsContext context;
        const wchar_t *width, *height;
        std::optional<FrameSize> want;
    } cases[] = {
        {"design size", Design(), L"640", L"480", FrameSize{9840, 7905}},
        {"320 x 240", Design(), L"320", L"240", FrameSize{5040, 4305}},
        {"leading number of the text", Design(), L" 320px", L"240.0abc", FrameSize{5040, 4305}},
        {"zeros give the minimum", Design(), L"0", L"0", FrameSize{360, 825}},
        {"empty boxes give the minimum", Design(), L"", L"", FrameSize{360, 825}},
        {"negative width, height just above the minimum", Design(), L"-5", L"10",
         FrameSize{360, 855}},
        {"one pixel below the minimum height", Design(), L"8", L"7", FrameSize{360, 825}},
        {"halves of the box go to even", Design(), L"100.5", L"101.5", FrameSize{1740, 2235}},
        {"fractional offset rounded after adding", At120Dpi(), L"640", L"480",
         FrameSize{7920, 6468}},
        {"largest width that fits", Design(), L"143165560", L"480", FrameSize{2147483640, 7905}},
        {"width in twips overflows", Design(), L"143165561", L"480", std::nullopt},
        {"height in twips overflows", Design(), L"640", L"200000000", std::nullopt},
        {"width in pixels overflows", Design(), L"2147483647", L"480", std::nullopt},
        {"box beyond 32 bits", Design(), L"640", L"-2147483649", std::nullopt},
        {"exponent beyond 32 bits", Design(), L"1e10", L"480", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangeSize(c.width, c.height, c.context), c.want);
    }
}

TEST(ChangePosition, CaptureAreaCornerKeptOnTheScreen) {
    OptionsContext wide = Design();
    wide.pw = 20000;  // wider than the screen
    OptionsContext tall = Design();
    tall.ph = 16000;
    struct Case {
        const char* name;
        OptionsContext context;
        const wchar_t *left, *top;
        std::optional<FramePlace> want;
    } cases[] = {
        {"inside the screen", Design(), L"100", L"100", FramePlace{1380, 915, false}},
        {"top-left corner: strip above the screen, hint", Design(), L"0", L"0",
         FramePlace{-120, -585, true}},
        {"empty boxes count as 0", Design(), L"", L"x", FramePlace{-120, -585, true}},
        {"off the left edge", Design(), L"-50", L"100", FramePlace{-120, 915, false}},
        {"one pixel below the top: no hint", Design(), L"100", L"1", FramePlace{1380, -570, false}},
        {"off the top edge", Design(), L"100", L"-30", FramePlace{1380, -585, true}},
        {"off the right edge", Design(), L"1000", L"100", FramePlace{9480, 915, false}},
        {"right edge exactly on the screen's", Design(), L"640", L"100",
         FramePlace{9480, 915, false}},
        {"off the bottom edge", Design(), L"100", L"900", FramePlace{1380, 7575, false}},
        {"wider than the screen: the right edge wins", wide, L"0", L"0",
         FramePlace{-920, -585, true}},
        {"taller than the screen: the bottom edge wins", tall, L"0", L"50",
         FramePlace{-120, -1225, false}},
        {"offset of 48.75 pixels, half down to even", At120Dpi(), L"100", L"99.25",
         FramePlace{1080, 600, false}},
        {"offset of 48.75 pixels, half up to even", At120Dpi(), L"100", L"100.25",
         FramePlace{1080, 624, false}},
        {"left in twips overflows", Design(), L"200000000", L"100", std::nullopt},
        {"top in twips overflows", Design(), L"100", L"-200000000", std::nullopt},
        {"box beyond 32 bits", Design(), L"3000000000", L"100", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChangePosition(c.left, c.top, c.context), c.want);
    }
}

TEST(CentreFrame, CaptureAreaInTheMiddleHalvesToEven) {
    struct Case {
        const char* name;
        float pw, ph;
        std::optional<FramePlace> want;
    } cases[] = {
        {"design area", 9600, 7200, FramePlace{4680, 3495, false}},
        {"odd width difference rounds up to even", 9585, 7200, FramePlace{4688, 3495, false}},
        {"odd width difference rounds down to even", 9615, 7200, FramePlace{4672, 3495, false}},
        {"odd height difference", 9600, 7215, FramePlace{4680, 3487, false}},
        {"larger than the screen", 20000, 16000, FramePlace{-520, -905, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsContext context = Design();
        context.pw = c.pw;
        context.ph = c.ph;
        EXPECT_EQ(CentreFrame(context), c.want);
    }
    OptionsContext huge = Design();
    huge.sw = 1e10f;
    EXPECT_EQ(CentreFrame(huge), std::nullopt);
}

TEST(FilterPrefix, EveryRefusedCharacterBecomesOneSquare) {
    const std::wstring refused = L"\\/:*?<>|\uFFE5\uFF0F\uFF1A\uFF0A\uFF1F\uFF1C\uFF1E\uFF5C\"";
    ASSERT_EQ(refused.size(), 17u);
    for (wchar_t ch : refused) {
        SCOPED_TRACE(static_cast<int>(ch));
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
