#include "common/quote_argument.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

TEST(QuoteArgument, ReadsBackAsOneArgument) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"C:\\Vorik_Data", L"\"C:\\Vorik_Data\""},
        {L"C:\\a b\\c.dll", L"\"C:\\a b\\c.dll\""},
        {L"C:\\plain.dll", L"\"C:\\plain.dll\""},
        // A final backslash would escape the closing quote.
        {L"C:\\dir\\", L"\"C:\\dir\\\\\""},
        {L"D:\\My Shots & more\\", L"\"D:\\My Shots & more\\\\\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"a\\\\b", L"\"a\\\\b\""},  // backslashes not before a quote stay as they are
        {L"", L"\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuoteArgument(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vorik
