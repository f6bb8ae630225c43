// The print dialog's text rules and the print placement: pure numbers, no printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorik {

// Every full-width character in its narrow form: U+FF01..U+FF5E to ASCII, the ideographic
// space to a space. Typed full-width digits must count as digits.
std::wstring NarrowFullWidth(std::wstring_view text);

// The most copies one print makes, as many as the box holds digits.
inline constexpr int32_t kMaxCopies = 999;

// The copies box after ▲ (value + 1) and after ▼ (value − 2), value being the text's leading
// number; a result below 1 becomes "1", one above kMaxCopies becomes kMaxCopies.
std::wstring CopiesUp(std::wstring_view text);
std::wstring CopiesDown(std::wstring_view text);
// The copies text as the dialog leaves it: narrowed, then limited as by the buttons.
std::wstring CopiesOnClose(std::wstring_view text);
// The number of copies a text asks for: its leading number, a half going to the even neighbour,
// at most kMaxCopies; 0 when it is below a half.
int32_t CopiesCount(std::wstring_view text);

// The one field the choice file is read as: the line up to its first comma, leading blanks
// skipped, or the text between a leading double quote and the next one.
std::wstring ChoiceField(std::wstring_view firstLine);
// The choice file's bytes: the name (already in the ANSI code page) and four empty lines.
std::vector<char> ChoiceFileBytes(std::string_view ansiName);

// A size in pixels as 0.01 mm at the display's dots per inch, rounded.
int32_t PixelsToHundredthsMm(int32_t pixels, double dpi);

// Where the capture goes on the page, in twips from the printable area's top-left corner.
struct PrintPlacement {
    float x = 0, y = 0, width = 0, height = 0;
};

// The fit rule: pw, ph the printable area in twips; wm, hm the image in 0.01 mm, compared and
// scaled as twips. An image that fits is printed at its natural size in the top-left corner.
PrintPlacement FitCapture(float pw, float ph, int32_t wm, int32_t hm);

}  // namespace vorik
