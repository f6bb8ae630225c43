// probe_hook.dll: winprobe's part inside the program under test. Wine hands no icon handle and
// marshals no pointer parameter across processes, so winprobe hooks the window's thread with
// this DLL and sends the window a registered message; the hook, running in that process, does
// the work and answers into winprobe's shared memory:
//   ClassIconHook   the class icons, and the window's own icons (WM_SETICON) beside them, as JSON
//                   ("winprobe classicon HWND");
//   SendInsideHook  sends the window a message whose lParam may point at a RECT, which must live
//                   in the window's process (WM_DPICHANGED's suggested rectangle).

#include "probe_hook.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// {"width":W,"height":H,"bgra":"<hex, top row first>"} of one icon, null when there is none or
// it cannot be read. Colour icons only: every icon we ship is 32-bit.
std::string DescribeIcon(HICON icon) {
    if (!icon) return "null";
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return "null";
    std::string out = "null";
    BITMAP bm{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bm, &bm) == sizeof bm) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = bm.bmWidth;
        bi.bmiHeader.biHeight = -bm.bmHeight;  // top row first
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<unsigned char> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4);
        HDC dc = GetDC(nullptr);
        const int rows =
            GetDIBits(dc, info.hbmColor, 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        if (rows == bm.bmHeight) {
            char head[64];
            snprintf(head, sizeof head, "{\"width\":%ld,\"height\":%ld,\"bgra\":\"",
                     (long)bm.bmWidth, (long)bm.bmHeight);
            out = head;
            static const char kHex[] = "0123456789abcdef";
            for (unsigned char b : pixels) {
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
            out += "\"}";
        }
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return out;
}

// The icon the window answers for itself (set by WM_SETICON); null when it leaves it to the class.
HICON WindowIcon(HWND window, WPARAM which) {
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

}  // namespace

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// takes the answer (a 32-bit length, then the text).
extern "C" __declspec(dllexport) LRESULT CALLBACK ClassIconHook(int code, WPARAM wp, LPARAM lp) {
    static const UINT kAsk = RegisterWindowMessageW(probe_hook::kClassIconMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && call && call->message == kAsk) {
        wchar_t name[64];
        swprintf(name, 64, probe_hook::kClassIconMemory, (unsigned long)call->wParam);
        HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (mapping) {
            const std::string text =
                "{\"big\":" +
                DescribeIcon(reinterpret_cast<HICON>(GetClassLongPtrW(call->hwnd, GCLP_HICON))) +
                ",\"small\":" +
                DescribeIcon(reinterpret_cast<HICON>(GetClassLongPtrW(call->hwnd, GCLP_HICONSM))) +
                ",\"window_big\":" + DescribeIcon(WindowIcon(call->hwnd, ICON_BIG)) +
                ",\"window_small\":" + DescribeIcon(WindowIcon(call->hwnd, ICON_SMALL)) + "}";
            MEMORY_BASIC_INFORMATION region{};
            if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) {
                VirtualQuery(view, &region, sizeof region);
                if (text.size() + 4 <= region.RegionSize) {
                    const auto length = static_cast<unsigned>(text.size());
                    memcpy(static_cast<char*>(view) + 4, text.data(), text.size());
                    memcpy(view, &length, 4);
                }
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// holds a probe_hook::SendInside. The message is sent from the window's own thread, so it is
// handled before this returns, and winprobe's SendMessage with it.
extern "C" __declspec(dllexport) LRESULT CALLBACK SendInsideHook(int code, WPARAM wp, LPARAM lp) {
    static const UINT kAsk = RegisterWindowMessageW(probe_hook::kSendInsideMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && call && call->message == kAsk) {
        wchar_t name[64];
        swprintf(name, 64, probe_hook::kSendInsideMemory, (unsigned long)call->wParam);
        HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (mapping) {
            void* view =
                MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(probe_hook::SendInside));
            if (view) {
                auto* ask = static_cast<probe_hook::SendInside*>(view);
                RECT rect = ask->rect;  // the window may keep or change it: ours, not winprobe's
                const LPARAM param = ask->lparamIsRect ? reinterpret_cast<LPARAM>(&rect)
                                                       : static_cast<LPARAM>(ask->lparam);
                ask->result = static_cast<int64_t>(
                    SendMessageW(call->hwnd, ask->message, static_cast<WPARAM>(ask->wparam), param));
                ask->rect = rect;
                ask->done = 1;
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
