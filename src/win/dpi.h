// Where a window's scale comes from: the DPI of the window or of its monitor, asked for when the
// window is made. Systems without per-monitor DPI answer with the system DPI.
#pragma once

#include <windows.h>

#include "common/scale.h"

namespace vorik {

// The window's own DPI (Windows 10 1607 and later), else the system's.
Scale ScaleOfWindow(HWND window);
// The DPI of the monitor that holds the point (Windows 8.1 and later), else the system's.
Scale ScaleOfMonitorAt(POINT point);
// The window rectangle around a client rectangle, with the frame the style draws at the scale's
// DPI: a per-monitor-aware window's frame follows its own monitor (Windows 10 1607 and later);
// elsewhere the system's DPI, the only one there is for the frame.
RECT OuterRectAt(const Scale& scale, RECT client, DWORD style, DWORD exStyle);
// Whether the process runs DPI-aware, for the options window's report.
bool ProcessDpiAware();

// WM_DPICHANGED: the new DPI and the rectangle the system suggests for the window.
struct DpiChange {
    Scale scale;
    RECT suggested;
};
DpiChange ReadDpiChange(WPARAM wp, LPARAM lp);
// Puts the window on the suggested rectangle, as the system asks of a window whose DPI changed.
void TakeSuggestedRect(HWND window, const DpiChange& change);

}  // namespace vorik
