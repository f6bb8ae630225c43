#include "win/dpi.h"

#include "win/gdi.h"
#include "win/handle.h"

namespace vorik {
namespace {

// A function looked up by name, so the program still starts on systems that lack it, with the
// module it lives in when this lookup had to load it: kept loaded as long as the function is.
template <typename Fn>
struct Found {
    Module loaded;
    Fn function = nullptr;
};

template <typename Fn>
Found<Fn> Lookup(const wchar_t* module, const char* name) {
    Found<Fn> found;
    HMODULE m = GetModuleHandleW(module);  // already in the process: not ours to free
    if (!m) {
        found.loaded = Module(LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        m = found.loaded.Get();
    }
    if (m) found.function = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
    return found;
}

Scale SystemScale() {
    int dpi = kDesignDpi;
    if (WindowDc dc(nullptr); dc) dpi = GetDeviceCaps(dc.Get(), LOGPIXELSX);
    return Scale(dpi);
}

}  // namespace

Scale ScaleOfWindow(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (getDpiForWindow.function && window) {
        if (UINT dpi = getDpiForWindow.function(window)) return Scale(static_cast<int>(dpi));
    }
    return SystemScale();
}

Scale ScaleOfMonitorAt(POINT point) {
    // MDT_EFFECTIVE_DPI = 0
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    static const auto getDpiForMonitor =
        Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    if (getDpiForMonitor.function) {
        UINT x = 0, y = 0;
        HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
        if (monitor && SUCCEEDED(getDpiForMonitor.function(monitor, 0, &x, &y)) && x > 0) {
            return Scale(static_cast<int>(x));
        }
    }
    return SystemScale();
}

RECT OuterRectAt(const Scale& scale, RECT client, DWORD style, DWORD exStyle) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi =
        Lookup<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT r = client;
    if (adjustForDpi.function &&
        adjustForDpi.function(&r, style, FALSE, exStyle, static_cast<UINT>(scale.Dpi()))) {
        return r;
    }
    r = client;
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return r;
}

bool ProcessDpiAware() {
    return IsProcessDPIAware() != FALSE;
}

DpiChange ReadDpiChange(WPARAM wp, LPARAM lp) {
    DpiChange change{Scale(LOWORD(wp)), {}};
    if (const RECT* r = reinterpret_cast<const RECT*>(lp)) change.suggested = *r;
    return change;
}

void TakeSuggestedRect(HWND window, const DpiChange& change) {
    const RECT& r = change.suggested;
    SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vorik
