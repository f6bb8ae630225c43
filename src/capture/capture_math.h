// Where a capture reads the screen and where the cursor lands in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/geometry.h"

namespace vorik {

struct CaptureSource {
    int32_t x = 0, y = 0;           // screen origin of the capture area, pixels
    int32_t width = 0, height = 0;  // the capture image's size
    bool operator==(const CaptureSource&) const = default;
};

// The hole on the screen: the frame's outer top-left corner in screen pixels plus the hole's
// place in the frame, exact at any twips per pixel.
CaptureSource CaptureSourceFor(const CaptureRect& rect, const PixelBounds& outer);

// The parts of the capture area no monitor shows, in the capture image's own pixels (its top-left
// corner 0,0), as rectangles that do not overlap. A screen copy leaves those parts of the image
// as they were; they are to be black.
std::vector<PixelBounds> PartsOffEveryMonitor(const CaptureSource& area,
                                              const std::vector<PixelBounds>& monitors);

// Only Shift alone draws the cursor into a capture.
inline bool DrawsCursor(int16_t shift) {
    return shift == 1;
}

// Where the cursor's image goes in the capture: its hot spot on the mouse position.
inline PixelPoint CursorImageOrigin(PixelPoint mouse, PixelPoint hotSpot, const CaptureSource& s) {
    return {mouse.x - hotSpot.x - s.x, mouse.y - hotSpot.y - s.y};
}

// Whether a failed screen copy is told to the user: the first failure of a streak is, those that
// follow it while the copy keeps failing (a held key, a log session on a locked workstation)
// are not; a capture that succeeds ends the streak.
class CaptureFailureNotice {
  public:
    // Takes the result of one capture; true when its failure is to be told now.
    bool Tells(bool captured) {
        bool tells = !captured && !told_;
        told_ = !captured;
        return tells;
    }

  private:
    bool told_ = false;  // the streak under way has been told
};

// A 24-bit device-independent bitmap of the capture for the clipboard: three bytes a pixel, each
// row padded to four bytes. Without a fourth byte no reader can take one for alpha.
struct Dib24Layout {
    size_t rowBytes = 0;
    size_t pixelBytes = 0;  // every row, after the 40-byte header
    bool operator==(const Dib24Layout&) const = default;
};
// Empty for a size of zero or less, or one whose pixels and `headerBytes` in front of them do
// not fit the 32-bit sizes of the headers: 40 for a packed DIB, 54 for a BMP file.
std::optional<Dib24Layout> Dib24LayoutFor(int32_t width, int32_t height, uint32_t headerBytes = 40);

// Packs `rows` rows of `width` 32-bit pixels (blue, green, red and an unused byte, rows without
// padding) into 24-bit rows of `rowBytes` each, in the same order, the padding zeroed. The screen
// and its bitmaps keep 32 bits a pixel; the clipboard's DIB has 24.
void PackBgrxRows(const uint8_t* from, int32_t width, int32_t rows, uint8_t* to, size_t rowBytes);

}  // namespace vorik
