#include "win/app_icon.h"

#include "resource.h"
#include "win/gdi.h"

namespace vorik {

HICON AppIcon(HINSTANCE instance, bool smallIcon) {
    // The metrics follow the system DPI, which the manifest makes ours from the start.
    const int width = GetSystemMetrics(smallIcon ? SM_CXSMICON : SM_CXICON);
    const int height = GetSystemMetrics(smallIcon ? SM_CYSMICON : SM_CYICON);
    return LoadClassIcon(instance, IDI_VORIK, width, height);
}

}  // namespace vorik
