/*
 * Checks that LeadingNumber reads the number a wide string begins with. It skips spaces and tabs,
 * then takes a sign, digits, a point and an exponent, and stops at the first character that can't
 * extend the number. It gives 0 when no number begins the text, and infinity or zero when the
 * number is out of range.
 */
#include "common/leading_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace vorik {
namespace {

TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    struct Case {
        const wchar_t* text;
        double value;
    } cases[] =
        {
            {L"640", 640},   {L"  12.5px", 12.5},
            {L"\t 8", 8},    {L"-3", -3},
            {L"+7", 7},      {L".5", 0.5},
            {L"5.", 5},      {L"-.25", -0.25},
            {L"1e3", 1000},  {L"1E-2", 0.01},
            {L"2e", 2},      {L"2e+", 2},
            {L"3.5e1x", 35}, {L"12,5", 12},
            {L"71,0", 71},   {L"007", 7},
            {L"1 2", 1},     {L"", 0},
            {L"abc", 0},     {L"-", 0},
            {L".", 0},       {L"+.e5", 0},
            {L"x12", 0},     {L"\xFF11\xFF12", 0},  // full-width digits are not digits
        };
    // A failure prints its index in the table; for example, "case 13" is "12,5", where the comma
    // ends the number at 12.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_DOUBLE_EQ(LeadingNumber(cases[i].text), cases[i].value) << "case " << i;
    }
}

TEST(LeadingNumber, OutOfRangeNumbers) {
    // Past double's range, 1e999 comes back infinite and -1e999 negative, while 1e-999 underflows
    // to exactly zero.
    EXPECT_TRUE(std::isinf(LeadingNumber(L"1e999")));
    EXPECT_LT(LeadingNumber(L"-1e999"), 0);
    EXPECT_EQ(LeadingNumber(L"1e-999"), 0.0);
}

}  // namespace
}  // namespace vorik
