// Printing the capture image: one page per copy, on the named printer.
#pragma once

#include <windows.h>

#include <string>

namespace vorik {

// image is w x h pixels, shown at displayDpi; copiesText is the copies box's text. Ends at the
// first step of the print system that fails, abandoning the job; false then.
bool PrintCapture(const std::wstring& printer, HBITMAP image, int width, int height,
                  double displayDpi, const std::wstring& copiesText);

}  // namespace vorik
