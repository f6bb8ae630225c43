// Working out the program's folders on the running system.
#pragma once

#include <windows.h>

#include "settings/folders.h"

namespace vorik {

// The settings folder in the user's application-data folder, created when missing; and the
// settings file's path in it.
void ResolveSettingsFolder(HWND owner, Folders& folders);
void ResolveLogBaseFolder(Folders& folders);

}  // namespace vorik
