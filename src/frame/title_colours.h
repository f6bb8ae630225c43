// The title strip's background colours: readable under its white text, and under the black text
// of locked mode, on every Windows look.
#pragma once

#include <cstdint>
#include <optional>

namespace vorik {

// Colours are 0x00BBGGRR.
struct TitleColours {
    uint32_t inactive = 0, active = 0;
    bool operator==(const TitleColours&) const = default;
};

struct TitleColourSource {
    // The classic look and high contrast: the system's caption colours are what the user chose.
    // With visual styles (Windows 10 and 11) those colours are a leftover pale scheme.
    bool systemCaptionColours = true;
    TitleColours system;             // COLOR_INACTIVECAPTION, COLOR_ACTIVECAPTION
    std::optional<uint32_t> accent;  // the window colour the user chose, where there is one
};

// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(uint32_t a, uint32_t b);

// The minimum contrast of the caption against its background.
inline constexpr double kTitleContrast = 4.5;

// The colours behind text of textColour: the system's where they mean something; otherwise the
// accent (or a default blue), and a greyer shade of it for an inactive frame, darkened or
// lightened just enough to reach kTitleContrast.
TitleColours ChooseTitleColours(const TitleColourSource& source, uint32_t textColour);

}  // namespace vorik
