// Where the options window opens. No windows.h: tested natively on the desks of the unit tests.
#pragma once

#include "common/geometry.h"
#include "common/monitors.h"

namespace vorik {

// Each time it is shown, on the primary monitor as it is then, at that monitor's scale (outer is
// the window's size there): centred on the work area, where a user looks for a dialog; a window
// larger than the work area keeps its top-left corner in it, so its caption and close box stay
// within reach. A modal window that opened off every screen would leave the program looking hung.
PixelBounds OptionsWindowPlace(const MonitorArea& primary, PixelSize outer);

}  // namespace vorik
