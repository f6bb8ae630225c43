#include <gtest/gtest.h>

#include "common/scale.h"
#include "frame/title_access.h"
#include "windows/keypad.h"
#include "windows/keypad_access.h"
#include "unit/support/printers.h"

namespace vorik {
namespace {

constexpr int kScales[] = {96, 144, 192};

TEST(AccessibleButtons, NamesOfThePadAndTheTitleButtons) {
    const wchar_t* pad[] = {L"Copy (C)",  L"Print (P)", L"Save (S)", L"Option (O)",
                            L"Timer (T)", L"Log (L)",   L"Grid (G)", L"Help (H)"};
    for (int k = 0; k < kPadButtons; ++k)
        EXPECT_EQ(PadButtonName(k), pad[k]) << k;
    EXPECT_EQ(PadButtonName(-1), L"");
    EXPECT_EQ(PadButtonName(8), L"");

    EXPECT_EQ(TitleButtonName(0, false), L"最小化");
    EXPECT_EQ(TitleButtonName(1, false), L"最大化");
    EXPECT_EQ(TitleButtonName(1, true), L"元に戻す");
    EXPECT_EQ(TitleButtonName(2, true), L"閉じる");
    EXPECT_EQ(TitleButtonName(3, false), L"");

    EXPECT_EQ(ViewerPictureName(640, 480), L"キャプチャ 640x480");
    EXPECT_EQ(ViewerPictureName(1, 32767), L"キャプチャ 1x32767");
    EXPECT_EQ(ViewerPictureName(0, 480), L"キャプチャなし");
}

// The pad's buttons are the drawn eighths: side by side over the whole strip, and the click
// finds each button everywhere inside its place but the first pixel of an odd one (the click's
// halves go to even there).
TEST(AccessibleButtons, PadButtonsAreTheStripsEighthsAtEveryScale) {
    for (int dpi : kScales) {
        const Scale scale(dpi);
        const PixelSize strip = scale.ToPixels(TwipSize{kPadDesignWidth, kPadDesignHeight});
        const std::vector<AccessibleButton> buttons =
            PadAccessibleButtons(strip.width, strip.height);
        ASSERT_EQ(buttons.size(), 8u) << dpi;
        int x = 0;
        for (int k = 0; k < kPadButtons; ++k) {
            const PixelBounds& b = buttons[k].bounds;
            SCOPED_TRACE(testing::Message() << dpi << " dpi, button " << k);
            EXPECT_EQ(b.left, x);
            EXPECT_EQ(b.top, 0);
            EXPECT_EQ(b.height, strip.height);
            EXPECT_NEAR(b.width, strip.width / 8.0, 1.0);
            EXPECT_TRUE(buttons[k].available);
            for (int px = b.left + 1; px < b.left + b.width; ++px)
                EXPECT_EQ(PadButtonIndex(static_cast<float>(px), strip.width), k) << px;
            x += b.width;
        }
        EXPECT_EQ(x, strip.width) << dpi;
    }
    // 385, 578 and 770 pixels: 48.125, 72.25 and 96.25 per button.
    EXPECT_EQ(PadAccessibleButtons(385, 50)[1].bounds, (PixelBounds{48, 0, 48, 50}));
    EXPECT_EQ(PadAccessibleButtons(578, 75)[7].bounds, (PixelBounds{506, 0, 72, 75}));
    EXPECT_EQ(PadAccessibleButtons(770, 100)[3].bounds, (PixelBounds{289, 0, 96, 100}));
}

// The title buttons hold exactly the pixels the click finds them under (515 twips each, from the
// picture's left edge), whose width is the design picture's times the scale.
TEST(AccessibleButtons, TitleButtonsAreWhereTheClickFindsThemAtEveryScale) {
    struct Case {
        int dpi, width, height;
        int lefts[4];  // each button's first pixel, and the end of the last
    } cases[] = {
        {96, 103, 23, {0, 35, 69, 103}},    // 34.33 pixels a button
        {144, 154, 34, {0, 52, 103, 154}},  // 51.5
        {192, 206, 46, {0, 69, 138, 206}},  // 68.67
    };
    for (const Case& c : cases) {
        const Scale scale(c.dpi);
        const std::vector<AccessibleButton> buttons =
            TitleAccessibleButtons(c.width, c.height, scale, 515, false, false);
        ASSERT_EQ(buttons.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << c.dpi << " dpi, button " << k);
            const PixelBounds& b = buttons[k].bounds;
            EXPECT_EQ(b, (PixelBounds{c.lefts[k], 0, c.lefts[k + 1] - c.lefts[k], c.height}));
            // The click's own division: the first and last pixel are this button, the
            // neighbours are not.
            auto button = [&](int px) { return static_cast<int>(scale.ToTwips(px) / 515); };
            EXPECT_EQ(button(b.left), k);
            EXPECT_EQ(button(b.left + b.width - 1), k);
            if (b.left > 0) {
                EXPECT_EQ(button(b.left - 1), k - 1);
            }
        }
    }
}

TEST(AccessibleButtons, TitleButtonsFollowTheFrameStateAndLockedMode) {
    const Scale scale(96);
    auto names = [&](bool maximised) {
        std::vector<std::wstring> out;
        for (const AccessibleButton& b :
             TitleAccessibleButtons(103, 23, scale, 515, maximised, false))
            out.push_back(b.name);
        return out;
    };
    EXPECT_EQ(names(false), (std::vector<std::wstring>{L"最小化", L"最大化", L"閉じる"}));
    EXPECT_EQ(names(true), (std::vector<std::wstring>{L"最小化", L"元に戻す", L"閉じる"}));
    for (bool locked : {false, true}) {
        for (const AccessibleButton& b : TitleAccessibleButtons(103, 23, scale, 515, false, locked))
            EXPECT_EQ(b.available, !locked) << b.bounds.left;
    }
    // No width, or no picture: the names stay, with no place to point at.
    for (const AccessibleButton& b : TitleAccessibleButtons(0, 23, scale, 515, false, false))
        EXPECT_EQ(b.bounds.width, 0);
    for (const AccessibleButton& b : TitleAccessibleButtons(103, 23, scale, 0, false, false))
        EXPECT_EQ(b.bounds.width, 0);
}

}  // namespace
}  // namespace vorik
