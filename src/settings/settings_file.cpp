#include "settings/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "common/leading_number.h"
#include "common/rounding.h"
#include "settings/options_logic.h"
#include "version.h"

namespace vorik {
namespace {

constexpr int kVersionRevision = 0;

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

std::wstring_view TrimBlanks(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

size_t SkipDigits(std::wstring_view text, size_t i) {
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
        ++i;
    return i;
}

// The whole text is one number of the leading-number form, so "1x" is not a number here.
bool IsWholeNumber(std::wstring_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    size_t start = i;
    i = SkipDigits(text, i);
    size_t digits = i - start;
    if (i < text.size() && text[i] == L'.') {
        size_t fraction = ++i;
        i = SkipDigits(text, i);
        digits += i - fraction;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
        size_t exponent = i;
        i = SkipDigits(text, i);
        if (i == exponent) return false;
    }
    return i == text.size();
}

bool EqualsIgnoringCase(std::wstring_view text, std::wstring_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

// "True"/"False" in any case, or a number (0 false); anything else has no boolean.
std::optional<bool> BooleanOfText(std::wstring_view line) {
    std::wstring_view text = TrimBlanks(line);
    if (EqualsIgnoringCase(text, L"true")) return true;
    if (EqualsIgnoringCase(text, L"false")) return false;
    if (IsWholeNumber(text)) return LeadingNumber(text) != 0.0;
    return std::nullopt;
}

// Readers: each stores only a value its field accepts.

void ReadSingle(std::wstring_view line, float& field) {
    double value = LeadingNumber(line);
    // Beyond the single range the field would turn infinite: too large for it, so refused.
    if (std::fabs(value) <= std::numeric_limits<float>::max()) field = static_cast<float>(value);
}

// A window has no size of 0 or less: such a line is refused and the size kept.
void ReadSize(std::wstring_view line, float& field) {
    float value = field;
    ReadSingle(line, value);
    if (value > 0) field = value;
}

void ReadDouble(std::wstring_view line, KeptNumber& field) {
    double value = LeadingNumber(line);
    if (std::isfinite(value)) field = value;
}

// A rounded whole number from 0 to `highest`.
void ReadChoice(std::wstring_view line, int highest, int& field) {
    std::optional<int16_t> value = RoundInt16(LeadingNumber(line));
    if (value && *value >= 0 && *value <= highest) field = *value;
}

void ReadInt32(std::wstring_view line, int32_t& field) {
    if (std::optional<int32_t> value = RoundInt32(LeadingNumber(line))) field = *value;
}

// One choice of the naming group: true selects it and clears the other; false clears only it.
void ReadGroupChoice(std::wstring_view line, bool& choice, bool& other) {
    std::optional<bool> value = BooleanOfText(line);
    if (!value) return;
    choice = *value;
    if (*value) other = false;
}

// The options window's "do not start" and "no sound" boxes: the file keeps 1 for ticked, that is
// for off.
std::wstring OffText(bool on) {
    return on ? L"0" : L"1";
}

// The grid spacing comes back as the number text of its leading number, "30" when below 1.
void ReadGridSpacing(std::wstring_view line, std::wstring& field) {
    double value = LeadingNumber(line);
    if (!std::isfinite(value)) return;
    field = value < 1 ? L"30" : DoubleText(value);
}

// Writers of the forms that are not plain text.

std::wstring KeptText(const KeptNumber& value) {
    if (const float* single = std::get_if<float>(&value)) return SingleText(*single);
    if (const double* precise = std::get_if<double>(&value)) return DoubleText(*precise);
    return L"";
}

std::wstring BooleanText(bool value) {
    return value ? L"True" : L"False";
}

// The check boxes: 1 ticked; 2, the greyed state, means nothing among the options, so it is
// refused like any other value.
constexpr int kHighestCheck = 1;
constexpr int kHighestState = 2;   // normal, minimised, maximised
constexpr int kHighestFormat = static_cast<int>(kFormatCount) - 1;

// A check box's 0 or 1, where 1 (ticked) means off.
void ReadOff(std::wstring_view line, bool& on) {
    int ticked = on ? 0 : 1;
    ReadChoice(line, kHighestCheck, ticked);
    on = ticked == 0;
}

void ReadFormat(std::wstring_view line, ImageFormat& format) {
    int index = static_cast<int>(format);
    ReadChoice(line, kHighestFormat, index);
    format = static_cast<ImageFormat>(index);
}

struct Line {
    std::wstring (*write)(const SettingsData&);
    void (*read)(std::wstring_view, SettingsData&);  // null: never read
};

using D = SettingsData;
using Text = std::wstring_view;

std::wstring Empty(const D&) {
    return L"";
}

// Line by line: the writer and, for lines 2 to 20, the reader with the values it accepts.
constexpr Line kLines[kSettingsLineCount] = {
    {[](const D&) {
         return VersionLine(VORIK_VERSION_MAJOR, VORIK_VERSION_MINOR, kVersionRevision);
     },
     nullptr},
    {[](const D& d) { return SingleText(d.frameWidth); },
     [](Text t, D& d) { ReadSize(t, d.frameWidth); }},
    {[](const D& d) { return SingleText(d.frameHeight); },
     [](Text t, D& d) { ReadSize(t, d.frameHeight); }},
    {[](const D& d) { return SingleText(d.frameLeft); },
     [](Text t, D& d) { ReadSingle(t, d.frameLeft); }},
    {[](const D& d) { return SingleText(d.frameTop); },
     [](Text t, D& d) { ReadSingle(t, d.frameTop); }},
    {[](const D& d) { return std::to_wstring(d.windowState); },
     [](Text t, D& d) { ReadChoice(t, kHighestState, d.windowState); }},
    {[](const D& d) { return KeptText(d.restoreBounds.width); },
     [](Text t, D& d) { ReadDouble(t, d.restoreBounds.width); }},
    {[](const D& d) { return KeptText(d.restoreBounds.height); },
     [](Text t, D& d) { ReadDouble(t, d.restoreBounds.height); }},
    {[](const D& d) { return KeptText(d.restoreBounds.left); },
     [](Text t, D& d) { ReadDouble(t, d.restoreBounds.left); }},
    {[](const D& d) { return std::to_wstring(d.restoreBounds.top); },
     [](Text t, D& d) { ReadInt32(t, d.restoreBounds.top); }},
    {[](const D& d) { return d.captureWidthText; }, [](Text t, D& d) { d.captureWidthText = t; }},
    {[](const D& d) { return d.captureHeightText; }, [](Text t, D& d) { d.captureHeightText = t; }},
    {[](const D& d) { return OffText(d.options.showViewer); },
     [](Text t, D& d) { ReadOff(t, d.options.showViewer); }},
    {[](const D& d) { return d.options.prefix; },
     [](Text t, D& d) { d.options.prefix = FilterPrefix(t); }},
    {[](const D& d) { return BooleanText(d.options.logNaming.byDate); },
     [](Text t, D& d) {
         ReadGroupChoice(t, d.options.logNaming.byDate, d.options.logNaming.bySequence);
     }},
    {[](const D& d) { return BooleanText(d.options.logNaming.bySequence); },
     [](Text t, D& d) {
         ReadGroupChoice(t, d.options.logNaming.bySequence, d.options.logNaming.byDate);
     }},
    {[](const D& d) { return OffText(d.options.showKeyPad); },
     [](Text t, D& d) { ReadOff(t, d.options.showKeyPad); }},
    {[](const D& d) { return OffText(d.options.playSound); },
     [](Text t, D& d) { ReadOff(t, d.options.playSound); }},
    {[](const D& d) { return std::to_wstring(static_cast<int>(d.options.logFormat)); },
     [](Text t, D& d) { ReadFormat(t, d.options.logFormat); }},
    {[](const D& d) { return d.options.gridSpacing; },
     [](Text t, D& d) { ReadGridSpacing(t, d.options.gridSpacing); }},
    {Empty, nullptr},  // 21 to 29: kept empty
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
    {Empty, nullptr},
};

}  // namespace

std::vector<std::wstring> WriteSettingsLines(const SettingsData& data) {
    std::vector<std::wstring> lines;
    lines.reserve(kSettingsLineCount);
    for (const Line& line : kLines)
        lines.push_back(line.write(data));
    return lines;
}

void ReadSettingsLines(const std::vector<std::wstring>& lines, SettingsData& data) {
    for (size_t i = 0; i < kSettingsLinesRead && i < lines.size(); ++i) {
        if (kLines[i].read) kLines[i].read(lines[i], data);
    }
}

std::vector<std::string> SplitSettingsText(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

std::wstring NumberText(double value, int digits) {
    // -0 is not negative, and a value that is not finite has no number text: both write 0.
    if (value == 0 || !std::isfinite(value)) return L"0";
    // The "%.*G" form, rounded exactly by to_chars and free of the locale's decimal point.
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, digits);
    std::wstring text;
    for (const char* c = buffer; c != result.ptr; ++c)
        text += *c == 'e' ? L'E' : static_cast<wchar_t>(*c);
    return text;
}

std::wstring VersionLine(int major, int minor, int revision) {
    auto padded = [](int number, size_t width) {
        std::wstring text = std::to_wstring(number);
        if (text.size() < width) text.insert(0, width - text.size(), L'0');
        return text;
    };
    return std::to_wstring(major) + L"." + padded(minor, 2) + L"." + padded(revision, 4);
}

}  // namespace vorik
