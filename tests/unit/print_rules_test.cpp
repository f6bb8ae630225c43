/*
 * Checks the rules for copies text and print placement. The copies box's buttons, the text kept on
 * closing and the count read from it are covered. So are the first field of a choice line and the
 * bytes written for a choice. The last test converts capture pixels to hundredths of a millimetre
 * and fits them on a page.
 */
#include "capture/print_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vorik {
namespace {

// The buttons keep results between 1 and 999. Text that is not a plain number, the full-width ５
// included, restarts at "1", and a fraction keeps its part: 2.5 goes up to 3.5.
TEST(PrintRulesTest, CopiesButtons) {
    struct Case {
        std::wstring text;
        bool up;
        std::wstring expected;
    } cases[] = {
        {L"1", true, L"2"},     {L"3", false, L"1"},    {L"2", false, L"1"},
        {L"999", true, L"999"}, {L"998", true, L"999"}, {L"1e5", false, L"999"},
        {L"2.5", true, L"3.5"}, {L"abc", true, L"1"},   {L"", false, L"1"},
        {L"10", false, L"8"},   {L"５", true, L"1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.up ? CopiesUp(c.text) : CopiesDown(c.text), c.expected)
            << (c.up ? "up " : "down ") << std::string(c.text.begin(), c.text.end());
    }
}

TEST(PrintRulesTest, CopiesOnCloseAndCount) {
    struct Case {
        std::wstring typed;
        std::wstring closed;
        int32_t copies;
    } cases[] = {
        {L"３", L"3", 3},
        {L"１２", L"12", 12},
        {L"3.5", L"3.5", 4},
        {L"2.5", L"2.5", 2},
        {L"x", L"1", 1},
        {L"0", L"1", 1},
        {L"", L"1", 1},
        {L"　2", L" 2", 2},
        // Counts that would spool for hours stop at 999, the most the box shows.
        {L"1e5", L"999", 999},
        {L"9e8", L"999", 999},
        {L"1e10", L"999", 999},
        {L"999.4", L"999", 999},
        {L"999.6", L"999", 999},
        {L"９９９", L"999", 999},
    };
    // Closing turns full-width digits and spaces plain, turns bad or zero text into "1", and caps
    // anything above 999 at "999". The count then rounds a half to even, so 3.5 gives 4 and 2.5
    // gives 2.
    for (const Case& c : cases) {
        std::wstring closed = CopiesOnClose(c.typed);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(CopiesCount(closed), c.copies);
    }
    // The count itself is capped too, whatever text reaches the printing.
    for (const wchar_t* text : {L"1e5", L"9e8", L"1e300", L"1000"}) {
        // Text that never passed CopiesOnClose, such as "1000", still counts as no more than
        // kMaxCopies.
        EXPECT_EQ(CopiesCount(text), kMaxCopies) << std::wstring(text).size();
    }
}

TEST(PrintRulesTest, ChoiceField) {
    struct Case {
        std::wstring line, field;
    } cases[] = {
        {L"PDF", L"PDF"},           {L"  PDF", L"PDF"},
        {L"Office, 2F", L"Office"}, {L"\"Office, 2F\"", L"Office, 2F"},
        {L"\"open", L"open"},       {L"", L""},
    };
    // Leading spaces go and the field ends at the first comma, unless quotes keep the comma
    // inside; an unclosed quote is simply dropped.
    for (const Case& c : cases) {
        EXPECT_EQ(ChoiceField(c.line), c.field);
    }
}

TEST(PrintRulesTest, ChoiceFileHasNameAndFourEmptyLines) {
    std::vector<char> bytes = ChoiceFileBytes("PDF");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PDF\r\n\r\n\r\n\r\n\r\n");
}

TEST(PrintRulesTest, FitRuleAt96Dpi) {
    struct Case {
        int w, h;
        int32_t wm, hm;
        PrintPlacement placed;
    } cases[] = {
        {360, 240, 9525, 6350, {0, 0, 5400, 3600}},
        {480, 240, 12700, 6350, {0, 0, 10000, 5000}},
        {240, 720, 6350, 19050, {2666.67f, 0, 4666.67f, 14000}},
    };
    for (const Case& c : cases) {
        int32_t wm = PixelsToHundredthsMm(c.w, 96), hm = PixelsToHundredthsMm(c.h, 96);
        EXPECT_EQ(wm, c.wm);
        EXPECT_EQ(hm, c.hm);
        // At 96 dpi, 360 pixels are 3.75 inches, or 9525 hundredths of a millimetre. The 240 x 720
        // capture fills the 14000 height at 4666.67 wide, centred at (10000 - 4666.67) / 2.
        PrintPlacement p = FitCapture(10000, 14000, wm, hm);
        EXPECT_NEAR(p.x, c.placed.x, 0.1) << c.w << "x" << c.h;
        EXPECT_NEAR(p.y, c.placed.y, 0.1);
        EXPECT_NEAR(p.width, c.placed.width, 0.1);
        EXPECT_NEAR(p.height, c.placed.height, 0.1);
    }
}

}  // namespace
}  // namespace vorik
