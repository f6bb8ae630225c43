/*
 * Checks how caption colours are picked: the contrast ratio between two colours, that colours
 * chosen over the pale system pair read under both white and black text whatever the accent, that
 * the classic look and high contrast return the system pair as it was, and that the frame's locked
 * mode reads its own pair. Colours are packed with red in the low byte.
 */
#include "frame/title_colours.h"

#include <gtest/gtest.h>

#include "frame_fakes.h"

namespace vorik {
namespace {

constexpr uint32_t kWhiteText = 0x00FFFFFF, kBlackText = 0;

// Red goes in the low byte, green in the next and blue in the third, so Rgb(0, 120, 215) is
// 0x00D77800 and Rgb(255, 255, 255) equals kWhiteText.
constexpr uint32_t Rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r | g << 8 | b << 16);
}

TEST(TitleColours, ContrastRatio) {
    EXPECT_NEAR(ContrastRatio(kWhiteText, kBlackText), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Rgb(119, 119, 119), kWhiteText), 4.48, 0.01);
    EXPECT_EQ(ContrastRatio(Rgb(1, 2, 3), Rgb(1, 2, 3)), 1.0);
}

TEST(TitleColours, ReadableUnderBothTextsWhereTheSystemColoursMeanNothing) {
    // The pale pair that Windows 10 and 11 still report for the caption colours.
    const TitleColours pale{Rgb(191, 205, 219), Rgb(153, 180, 209)};
    // The pale pair must fail under white text first, or the cases below would not show the
    // chooser replacing it.
    ASSERT_LT(ContrastRatio(pale.active, kWhiteText), 2.2);
    struct Case {
        const char* name;
        std::optional<uint32_t> accent;
    } cases[] = {
        {"no accent", std::nullopt},         {"blue accent", Rgb(0, 120, 215)},
        {"pale accent", Rgb(153, 180, 209)}, {"yellow accent", Rgb(255, 255, 0)},
        {"black accent", Rgb(0, 0, 0)},      {"white accent", Rgb(255, 255, 255)},
        {"mid grey", Rgb(119, 119, 119)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the first field false the chooser may drop the system pair, but what it picks must
        // reach kTitleContrast against the text and keep active and inactive apart.
        TitleColourSource source{false, pale, c.accent};
        for (uint32_t text : {kWhiteText, kBlackText}) {
            TitleColours chosen = ChooseTitleColours(source, text);
            EXPECT_GE(ContrastRatio(chosen.active, text), kTitleContrast) << text;
            EXPECT_GE(ContrastRatio(chosen.inactive, text), kTitleContrast) << text;
            EXPECT_NE(chosen.active, chosen.inactive) << text;  // the foreground still shows
        }
    }
    // An accent that already reads stays the user's colour.
    EXPECT_EQ(ChooseTitleColours({false, pale, Rgb(0, 0, 0)}, kWhiteText).active, Rgb(0, 0, 0));
    EXPECT_EQ(ChooseTitleColours({false, pale, Rgb(255, 255, 0)}, kBlackText).active,
              Rgb(255, 255, 0));
}

TEST(TitleColours, TheClassicLookAndHighContrastKeepTheSystemColours) {
    const TitleColours classic{Rgb(128, 128, 128), Rgb(0, 0, 128)};
    const TitleColours highContrast{Rgb(0, 0, 0), Rgb(0, 255, 255)};  // white on black scheme
    for (const TitleColours& system : {classic, highContrast}) {
        // With the first field true even the yellow accent is ignored, and the system pair comes
        // back unchanged under either text.
        TitleColourSource source{true, system, Rgb(255, 255, 0)};
        EXPECT_EQ(ChooseTitleColours(source, kWhiteText), system);
        EXPECT_EQ(ChooseTitleColours(source, kBlackText), system);
    }
}

TEST(TitleColours, LockedModeTakesItsOwnColours) {
    testing::FrameUnderTest t;
    t.logic.ResizeLayout();
    // The first pair is read while unlocked and the second once Shift+F has locked the frame;
    // TitleColour(false) gives each pair's first member.
    t.logic.SetTitleColours({1, 2}, {3, 4});
    EXPECT_EQ(t.logic.TitleColour(false), 1u);
    EXPECT_EQ(t.logic.TitleColour(true), 2u);
    t.commands.KeyCommand(key::F, kShift);  // locked: black text
    EXPECT_EQ(t.logic.TitleColour(false), 3u);
    EXPECT_EQ(t.logic.TitleColour(true), 4u);
}

}  // namespace
}  // namespace vorik
