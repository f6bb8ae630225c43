// Showing a window modally: the program's other windows take no input until it hides itself.
#pragma once

#include <windows.h>

namespace vorik {

// Returns when the window is hidden again (or the program is asked to quit).
void ShowModal(HWND window);

}  // namespace vorik
