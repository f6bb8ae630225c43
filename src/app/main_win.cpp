// The program's entry.
#include <windows.h>
#include <objbase.h>

#include "app/app_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The shell's calls (the help page, the log folder) may hand work to COM objects, which ask
    // for a single-threaded apartment on the calling thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    struct ComScope {
        bool initialised;
        ~ComScope() {
            if (initialised) CoUninitialize();
        }
    } scope{SUCCEEDED(com)};
    // Every window is destroyed by its owner as the program leaves this scope; the usual end, the
    // exit command, ends the process at once instead.
    vorik::App app;
    return app.Run(instance);
}
