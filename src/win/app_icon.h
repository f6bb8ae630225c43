// The program's icon, at the sizes the system draws window icons in.
#pragma once

#include <windows.h>

namespace vorik {

// The first icon of the program at the system's large or small icon size, picked from the sizes
// the icon holds. Shared: never destroyed, it lives as long as the process.
HICON AppIcon(HINSTANCE instance, bool smallIcon);

}  // namespace vorik
