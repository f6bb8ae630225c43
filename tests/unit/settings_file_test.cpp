#include "settings/settings_file.h"

#include "frame/frame_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

namespace vorik {
namespace {

using Lines = std::vector<std::wstring>;

TEST(SettingsFile, NumberText) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int digits;
        const wchar_t* text;
    } cases[] = {
        {9840, 7, L"9840"},
        {9840.5, 7, L"9840.5"},
        {-9840.5, 7, L"-9840.5"},
        {0.5, 7, L"0.5"},
        {0.0001, 7, L"0.0001"},
        {1e-5, 7, L"1E-05"},
        {-1e-5, 15, L"-1E-05"},
        {1234567, 7, L"1234567"},
        {12345678, 7, L"1.234568E+07"},
        {1e7, 7, L"1E+07"},
        {9999999.6, 7, L"1E+07"},    // rounding carries into one more digit
        {1234566.5, 7, L"1234566"},  // halves go to the even neighbour
        {1234567.5, 7, L"1234568"},
        {0.1f, 7, L"0.1"},  // the float nearest 0.1
        {0.1f, 15, L"0.100000001490116"},
        {3.4028234663852886e38, 7, L"3.402823E+38"},
        {1.0 / 3, 15, L"0.333333333333333"},
        {123456789012.5, 15, L"123456789012.5"},
        {999999999999999, 15, L"999999999999999"},
        {1e15, 15, L"1E+15"},
        {-1e-300, 15, L"-1E-300"},
        {-0.0, 7, L"0"},  // not negative
        {kInf, 7, L"0"},
        {-kInf, 15, L"0"},
        {std::nan(""), 15, L"0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText(c.value, c.digits), c.text) << c.value << " to " << c.digits;
    }
    EXPECT_EQ(SingleText(9840.123f), L"9840.123");
    EXPECT_EQ(DoubleText(9840.123), L"9840.123");
}

TEST(SettingsFile, VersionLine) {
    EXPECT_EQ(VersionLine(8, 0, 0), L"8.00.0000");
    EXPECT_EQ(VersionLine(10, 5, 12), L"10.05.0012");
    EXPECT_EQ(VersionLine(1, 123, 12345), L"1.123.12345");
}

TEST(SettingsFile, SplitsBytesIntoLines) {
    using Bytes = std::vector<std::string>;
    struct Case {
        std::string bytes;
        Bytes lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},  // no break after the last line
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\n\n", {"", ""}},
        {"a\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},  // a CR alone does not end a line
        {"a\r", {"a\r"}},
        {"a\r\r\n", {"a\r"}},
        {std::string("a\0b\r\n\0", 6), {std::string("a\0b", 3), std::string("\0", 1)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitSettingsText(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    }
    std::string longLine(1 << 20, 'x');
    EXPECT_EQ(SplitSettingsText(longLine + "\r\n2"), (Bytes{longLine, "2"}));
}

// Every field set, each to a value that reads back as written.
SettingsData Kept() {
    SettingsData d;
    d.frameWidth = 1000.5f;
    d.frameHeight = 2000;
    d.frameLeft = -30;
    d.frameTop = 40;
    d.windowState = 1;
    d.restoreBounds = {100.5, 200.25, -7.5, 12};
    d.captureWidthText = L"11";
    d.captureHeightText = L"12";
    d.options.showViewer = d.options.showKeyPad = d.options.playSound = false;
    d.options.prefix = L"pre";
    d.options.logFormat = ImageFormat::Jpeg;
    d.options.gridSpacing = L"45";
    return d;
}

// Each field different from Kept().
SettingsData Other() {
    SettingsData d;
    d.frameWidth = 1;
    d.frameHeight = 2;
    d.frameLeft = 3;
    d.frameTop = 4;
    d.windowState = 2;
    d.restoreBounds = {5.0, 6.0, 7.0, 8};
    d.captureWidthText = L"9";
    d.captureHeightText = L"10";
    d.options.showViewer = d.options.showKeyPad = d.options.playSound = true;
    d.options.prefix = L"x";
    d.options.logNaming.byDate = false;  // so that line 15 alone does not touch line 16's field
    d.options.logNaming.bySequence = true;
    d.options.logFormat = ImageFormat::Bmp;
    d.options.gridSpacing = L"20";
    return d;
}

TEST(SettingsFile, WritesTheDescribedLines) {
    SettingsData d;
    d.frameLeft = 9840.5f;
    d.frameTop = -15;
    Lines lines = WriteSettingsLines(d);
    ASSERT_EQ(lines.size(), kSettingsLineCount);
    const Lines head = {L"8.00.0000", L"9840", L"7905", L"9840.5", L"-15", L"0",
                        L"",          L"",     L"",     L"0",      L"640", L"480"};
    const Lines options = {L"0", L"", L"True", L"False", L"0", L"0", L"0", L"30"};
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 12), head);
    EXPECT_EQ(Lines(lines.begin() + 12, lines.begin() + 20), options);
    EXPECT_EQ(Lines(lines.begin() + 20, lines.end()), Lines(9));

    // Each `RestoreBounds` number in its own precision.
    d.restoreBounds = {0.1f, 0.1, std::monostate{}, -2147483647 - 1};
    lines = WriteSettingsLines(d);
    EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 10),
              (Lines{L"0.1", L"0.1", L"", L"-2147483648"}));
    d.restoreBounds = {123456.789f, 123456.789, 1e-7f, 0};
    lines = WriteSettingsLines(d);
    EXPECT_EQ(Lines(lines.begin() + 6, lines.begin() + 9),
              (Lines{L"123456.8", L"123456.789", L"1E-07"}));
}

TEST(SettingsFile, RoundTrips) {
    SettingsData firstRun;  // never maximised: empty lines 7 to 9 come back as 0
    SettingsData maximised = Other();
    maximised.restoreBounds = {9840.123f, 7905.5f, -0.25f, -1};
    for (const SettingsData& source : {Kept(), Other(), firstRun, maximised}) {
        Lines written = WriteSettingsLines(source);
        SettingsData read = firstRun;
        ReadSettingsLines(written, read);
        Lines again = WriteSettingsLines(read);
        for (size_t i = 0; i < kSettingsLineCount; ++i) {
            bool unsetBound = i >= 6 && i <= 8 && written[i].empty();
            EXPECT_EQ(again[i], unsetBound ? L"0" : written[i]) << "line " << i + 1;
        }
        EXPECT_EQ(read.frameLeft, source.frameLeft);
    }
}

// The file as Kept() writes it with one line replaced; every other field must stay as it was.
Lines ReadOneLine(size_t line, const wchar_t* text) {
    SettingsData d = Kept();
    Lines lines = WriteSettingsLines(d);
    lines[line - 1] = text;
    ReadSettingsLines(lines, d);
    return WriteSettingsLines(d);
}

TEST(SettingsFile, ReadsEachLineOrKeepsItsField) {
    struct Case {
        size_t line;
        const wchar_t* text;
        const wchar_t* written;  // the field's value written back; null: unchanged
    } cases[] = {
        {1, L"9.99.9999", nullptr},  // never read
        // Frame bounds: the leading number; beyond the single range refused; a width or
        // height of 0 or less too, as no window takes it.
        {2, L"9840", L"9840"},
        {2, L"  12.5px", L"12.5"},
        {2, L"abc", nullptr},
        {2, L"0", nullptr},
        {2, L"-9840", nullptr},
        {3, L"", nullptr},
        {3, L"0.0", nullptr},
        {3, L"3.4e38", L"3.4E+38"},
        {3, L"1e39", nullptr},
        {4, L"-1", L"-1"},
        {4, L"-1e39", nullptr},
        {5, L"1e30", L"1E+30"},
        {5, L"1e999", nullptr},
        // Window state: rounded, 0 to 2.
        {6, L"0", L"0"},
        {6, L"2", L"2"},
        {6, L"2.5", L"2"},
        {6, L"1.5", L"2"},
        {6, L"-0.5", L"0"},
        {6, L"x", L"0"},
        {6, L"3", nullptr},
        {6, L"-1", nullptr},
        {6, L"65538", nullptr},  // beyond 16 bits, even where the low bits say 2
        // `RestoreBounds`: double precision; the top rounded into 32 bits.
        {7, L"", L"0"},
        {7, L"123.456", L"123.456"},
        {8, L"1e-5", L"1E-05"},
        {8, L"12345678901234567", L"1.23456789012346E+16"},
        {9, L"-1e999", nullptr},
        {10, L"2147483647", L"2147483647"},
        {10, L"-2147483648", L"-2147483648"},
        {10, L"2147483647.5", nullptr},
        {10, L"2147483648", nullptr},
        {10, L"-2147483649", nullptr},
        {10, L"2.5", L"2"},
        {10, L"3.5", L"4"},
        {10, L"", L"0"},
        // Texts as they are; the prefix through the options window's filter.
        {11, L" 640 px", L" 640 px"},
        {12, L"", L""},
        {14, L"a/b",
         L"a\x25A1"
         L"b"},
        {14, L"\x65E5\\\xFF0F\"x", L"\x65E5\x25A1\x25A1\x25A1x"},
        // Check boxes: rounded, 0 or 1; the greyed 2 is refused.
        {13, L"0", L"0"},
        {13, L"0.6", L"1"},
        {13, L"", L"0"},
        {13, L"2", nullptr},
        {13, L"3", nullptr},
        {13, L"-1", nullptr},
        {17, L"0", L"0"},
        {17, L"1.5", nullptr},
        {18, L"0", L"0"},
        {18, L"2", nullptr},
        // Log format: rounded, 0 to 2.
        {19, L"0", L"0"},
        {19, L"2", L"2"},
        {19, L"1.5", L"2"},
        {19, L"5", nullptr},
        {19, L"-1", nullptr},
        {19, L"99999", nullptr},
        // Grid spacing: the number text of the leading number, "30" below 1.
        {20, L"12.50", L"12.5"},
        {20, L"7px", L"7"},
        {20, L"1", L"1"},
        {20, L"1e20", L"1E+20"},
        {20, L"0", L"30"},
        {20, L"-5", L"30"},
        {20, L"0.5", L"30"},
        {20, L"abc", L"30"},
        {20, L"", L"30"},
        {20, L"1e999", nullptr},
    };
    const Lines kept = WriteSettingsLines(Kept());
    for (const Case& c : cases) {
        Lines expected = kept;
        if (c.written) expected[c.line - 1] = c.written;
        EXPECT_EQ(ReadOneLine(c.line, c.text), expected)
            << "line " << c.line << ": " << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(SettingsFile, WindowStateNumberGivesTheFrameState) {
    // The line is read as 0 to 2; a number outside them shows the frame normal.
    struct Case {
        int number;
        WindowState want;
    } cases[] = {
        {0, WindowState::Normal},  {1, WindowState::Minimised}, {2, WindowState::Maximised},
        {-1, WindowState::Normal}, {3, WindowState::Normal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowStateOfNumber(c.number), c.want) << c.number;
        // The state written back is the number it was read from.
        if (c.number >= 0 && c.number <= 2) {
            EXPECT_EQ(static_cast<int>(c.want), c.number);
        }
    }
}

TEST(SettingsFile, ReadsTheNamingGroup) {
    using Group = std::pair<bool, bool>;
    auto read = [](const Lines& tail, Group start) {
        SettingsData d;
        d.options.logNaming.byDate = start.first;
        d.options.logNaming.bySequence = start.second;
        Lines lines = WriteSettingsLines(d);
        lines.resize(14);  // a file that ends where the group starts
        lines.insert(lines.end(), tail.begin(), tail.end());
        ReadSettingsLines(lines, d);
        return Group(d.options.logNaming.byDate, d.options.logNaming.bySequence);
    };
    // Line 15 alone: the boolean of its text.
    struct Case {
        const wchar_t* text;
        Group start, result;
    } cases[] = {
        {L"True", {false, true}, {true, false}},   {L"tRUE", {false, true}, {true, false}},
        {L"False", {true, true}, {false, true}},   {L"FALSE", {true, false}, {false, false}},
        {L" true ", {false, true}, {true, false}}, {L"1", {false, true}, {true, false}},
        {L"-2.5e1", {false, true}, {true, false}}, {L".5", {false, true}, {true, false}},
        {L"0", {true, false}, {false, false}},     {L"0.0", {true, false}, {false, false}},
        {L"yes", {false, true}, {false, true}},    {L"", {false, true}, {false, true}},
        {L"1x", {false, true}, {false, true}},     {L"2e", {false, true}, {false, true}},
        {L"Truest", {false, true}, {false, true}}, {L"-", {false, true}, {false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read({c.text}, c.start), c.result) << testing::PrintToString(c.text);
    }
    // Both lines: line 16 comes last.
    EXPECT_EQ(read({L"True", L"True"}, {true, false}), Group(false, true));
    EXPECT_EQ(read({L"False", L"False"}, {true, false}), Group(false, false));
    EXPECT_EQ(read({L"True", L"False"}, {false, true}), Group(true, false));
    EXPECT_EQ(read({L"False", L"1"}, {true, false}), Group(false, true));
    EXPECT_EQ(read({L"yes", L"no"}, {true, false}), Group(true, false));
}

TEST(SettingsFile, AShortFileKeepsTheRest) {
    const Lines source = WriteSettingsLines(Other());
    const Lines kept = WriteSettingsLines(Kept());
    for (size_t count = 0; count <= kSettingsLineCount; ++count) {
        SettingsData d = Kept();
        ReadSettingsLines(Lines(source.begin(), source.begin() + count), d);
        Lines expected = kept;
        for (size_t i = 1; i < count; ++i)
            expected[i] = source[i];
        EXPECT_EQ(WriteSettingsLines(d), expected) << count << " lines";
    }
    // Lines after line 20 are never read, however many there are.
    Lines longer = kept;
    longer.resize(40);
    for (size_t i = kSettingsLinesRead; i < longer.size(); ++i)
        longer[i] = L"1";
    SettingsData d = Kept();
    ReadSettingsLines(longer, d);
    EXPECT_EQ(WriteSettingsLines(d), kept);
}

}  // namespace
}  // namespace vorik
