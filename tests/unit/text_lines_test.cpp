#include "common/text_lines.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

// Stands in for the ANSI code page and marks what went through it.
std::wstring FakeAnsi(std::string_view bytes) {
    std::wstring text = L"ansi:";
    for (char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

TEST(TextLines, FirstLineUtf8OrAnsi) {
    struct Case {
        std::string bytes;
        std::wstring expected;
    } cases[] = {
        // UTF-8 as editors save it, with or without a byte-order mark.
        {"D:\\\xE5\x86\x99\xE7\x9C\x9F\\\r\nnext", L"D:\\写真\\"},
        {"\xEF\xBB\xBF"
         "D:\\\xE5\x86\x99\xE7\x9C\x9F\\\r\n",
         L"D:\\写真\\"},
        {"\xEF\xBB\xBF"
         "D:\\Shots\\",
         L"D:\\Shots\\"},                           // the mark alone makes it UTF-8
        {"D:\\\xE5\x86\x99\n\x8E\xCA", L"D:\\写"},  // only the first line is judged
        // Plain ASCII: the same either way, so it keeps the old reading.
        {"D:\\Shots\\\r\n", L"ansi:D:\\Shots\\"},
        {"", L"ansi:"},
        {"\r\nD:\\Shots\\", L"ansi:"},
        // Shift-JIS 写真 is not UTF-8: read as ANSI, byte for byte.
        {"D:\\\x8E\xCA\x90\x5E\\", L"ansi:D:\\\x8E\xCA\x90\x5E\\"},
        // Not strict UTF-8: overlong, surrogate, above U+10FFFF, cut short, stray continuation.
        {"\xC0\xAF", L"ansi:\xC0\xAF"},
        {"\xED\xA0\x80", L"ansi:\xED\xA0\x80"},
        {"\xF4\x90\x80\x80", L"ansi:\xF4\x90\x80\x80"},
        {"a\xE5\x86", L"ansi:a\xE5\x86"},
        {"\xE5\x86\r\x99", L"ansi:\xE5\x86"},  // a character split by the line break
        {"\x80", L"ansi:\x80"},
        // A mark in front of bytes that are not UTF-8: the whole line goes to ANSI as it was.
        {"\xEF\xBB\xBF\x8E\xCA", L"ansi:\xEF\xBB\xBF\x8E\xCA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FirstLineUtf8OrAnsi(c.bytes, FakeAnsi), c.expected) << c.bytes;
    }
}

TEST(TextLines, DecodeUtf8Limits) {
    EXPECT_EQ(DecodeUtf8("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"),
              std::wstring(L"\x7F\x80\x7FF\x800\xFFFF"));
    std::wstring beyond = sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDE00\xDBFF\xDFFF")
                                               : std::wstring{wchar_t(0x1F600), wchar_t(0x10FFFF)};
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"), beyond);
    for (const char* bad : {"\xE0\x9F\xBF", "\xF0\x8F\xBF\xBF", "\xF8\x88\x80\x80\x80", "\xFF"}) {
        EXPECT_EQ(DecodeUtf8(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(DecodeUtf8(std::string_view("a\0b", 3)), std::wstring(L"a\0b", 3));
}

}  // namespace
}  // namespace vorik
