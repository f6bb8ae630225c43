// probe_hook.dll: winprobe's part inside the program under test. Wine hands no icon handle and
// marshals no pointer parameter across processes, so winprobe hooks the window's thread with
// this DLL and sends the window a registered message; the hook, running in that process, does
// the work and answers into winprobe's shared memory:
//   ClassIconHook   the class icons, and the window's own icons (WM_SETICON) beside them, as JSON
//                   ("winprobe classicon HWND");
//   SendInsideHook  sends the window a message whose lParam may point at a RECT, which must live
//                   in the window's process (WM_DPICHANGED's suggested rectangle).
//   AccessibleHook  the window's accessible object and its children as JSON, and a child's
//                   default action ("winprobe accessible HWND [do CHILD]"): Wine marshals no
//                   accessible object across processes.
//   LiveRegionHook  records the program's live region events from inside it, each with the name
//                   of its object at that moment, and gives them back ("winprobe liveregion HWND
//                   watch|read").
//   AskOnDestroyHook  asks each picture of the thread for its accessible object just after its
//                   WM_DESTROY, as a screen reader answering the destroy event may
//                   ("winprobe askondestroy HWND").

#include "probe_hook.h"

#include <oleacc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "win/system_edge.h"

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

// Each hook runs inside the program under test: nothing may unwind into its message loop. A
// failed answer is simply not written, and winprobe reports that it got none.

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// takes the answer (a 32-bit length, then the text).
static void AnswerClassIcon(int code, LPARAM lp) {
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
}

extern "C" __declspec(dllexport) LRESULT CALLBACK ClassIconHook(int code, WPARAM wp,
                                                                LPARAM lp) noexcept {
    vorik::AtSystemEdge([&] { AnswerClassIcon(code, lp); }, [] {});
    return CallNextHookEx(nullptr, code, wp, lp);
}

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// holds a probe_hook::SendInside. The message is sent from the window's own thread, so it is
// handled before this returns, and winprobe's SendMessage with it.
static void AnswerSendInside(int code, LPARAM lp) {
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
}

extern "C" __declspec(dllexport) LRESULT CALLBACK SendInsideHook(int code, WPARAM wp,
                                                                 LPARAM lp) noexcept {
    vorik::AtSystemEdge([&] { AnswerSendInside(code, lp); }, [] {});
    return CallNextHookEx(nullptr, code, wp, lp);
}

namespace {

// {618736E0-3C3D-11CF-810C-00AA00389B71}: the import library's constant is refused under Wine.
constexpr GUID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

std::string JsonString(const wchar_t* text, size_t length) {
    std::string out = "\"";
    std::string utf8;
    if (length > 0) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, text, (int)length, nullptr, 0, nullptr, nullptr);
        utf8.resize(n > 0 ? (size_t)n : 0);
        if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, (int)length, utf8.data(), n, nullptr, nullptr);
    }
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += (char)c;
        }
    }
    return out + "\"";
}

// A BSTR property as a JSON string, or null when the object gives none; freed here.
std::string TakeString(HRESULT hr, BSTR text) {
    std::string out = SUCCEEDED(hr) && text ? JsonString(text, SysStringLen(text)) : "null";
    if (text) SysFreeString(text);
    return out;
}

std::string NumberOf(HRESULT hr, const VARIANT& v) {
    return SUCCEEDED(hr) && v.vt == VT_I4 ? std::to_string((long)v.lVal) : "null";
}

// name, role, state, location and default action of the object itself (CHILDID_SELF) or a child.
std::string Describe(IAccessible* object, long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    BSTR text = nullptr;
    std::string out = "{\"id\":" + std::to_string(id);
    HRESULT hr = object->get_accName(child, &text);
    out += ",\"name\":" + TakeString(hr, text);
    VARIANT v;
    VariantInit(&v);
    hr = object->get_accRole(child, &v);
    out += ",\"role\":" + NumberOf(hr, v);
    VariantClear(&v);
    hr = object->get_accState(child, &v);
    out += ",\"state\":" + NumberOf(hr, v);
    VariantClear(&v);
    text = nullptr;
    hr = object->get_accDefaultAction(child, &text);
    out += ",\"action\":" + TakeString(hr, text);
    long x = 0, y = 0, w = 0, h = 0;
    hr = object->accLocation(&x, &y, &w, &h, child);
    if (SUCCEEDED(hr)) {
        out += ",\"location\":[" + std::to_string(x) + "," + std::to_string(y) + "," +
               std::to_string(w) + "," + std::to_string(h) + "]";
        // What the object finds at the middle of that place: itself for a child read right.
        VARIANT found;
        VariantInit(&found);
        hr = object->accHitTest(x + w / 2, y + h / 2, &found);
        out += ",\"hit\":" + NumberOf(hr, found);
        VariantClear(&found);
    } else {
        out += ",\"location\":null";
    }
    return out + "}";
}

std::string DescribeWindow(HWND window, int32_t doChild) {
    // The object may need COM on this thread; leave it as it was found.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    HRESULT hr = AccessibleObjectFromWindow(window, (DWORD)OBJID_CLIENT, kIidAccessible,
                                            reinterpret_cast<void**>(&object));
    std::string out;
    if (FAILED(hr) || !object) {
        char text[64];
        snprintf(text, sizeof text, "{\"error\":\"no object\",\"hresult\":%ld}", (long)hr);
        out = text;
    } else {
        long count = 0;
        hr = object->get_accChildCount(&count);
        out = "{\"self\":" + Describe(object, CHILDID_SELF) +
              ",\"count\":" + (SUCCEEDED(hr) ? std::to_string(count) : "null") + ",\"children\":[";
        for (long id = 1; SUCCEEDED(hr) && id <= count; ++id) {
            if (id > 1) out += ',';
            out += Describe(object, id);
        }
        out += "]";
        if (doChild != 0) {
            VARIANT child;
            VariantInit(&child);
            child.vt = VT_I4;
            child.lVal = doChild;
            out += ",\"did\":" + std::to_string((long)object->accDoDefaultAction(child));
        }
        out += "}";
        object->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return out;
}

}  // namespace

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// holds the child to act on and takes the answer.
static void AnswerAccessible(int code, LPARAM lp) {
    static const UINT kAsk = RegisterWindowMessageW(probe_hook::kAccessibleMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code == HC_ACTION && call && call->message == kAsk) {
        wchar_t name[64];
        swprintf(name, 64, probe_hook::kAccessibleMemory, (unsigned long)call->wParam);
        HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (mapping) {
            if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) {
                MEMORY_BASIC_INFORMATION region{};
                VirtualQuery(view, &region, sizeof region);
                int32_t doChild = 0;
                memcpy(&doChild, view, 4);
                const std::string text = DescribeWindow(call->hwnd, doChild);
                char* answer = static_cast<char*>(view) + probe_hook::kAccessibleAnswer;
                if (text.size() + 4 + probe_hook::kAccessibleAnswer <= region.RegionSize) {
                    const auto length = static_cast<unsigned>(text.size());
                    memcpy(answer + 4, text.data(), text.size());
                    memcpy(answer, &length, 4);
                }
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
}

extern "C" __declspec(dllexport) LRESULT CALLBACK AccessibleHook(int code, WPARAM wp,
                                                                 LPARAM lp) noexcept {
    vorik::AtSystemEdge([&] { AnswerAccessible(code, lp); }, [] {});
    return CallNextHookEx(nullptr, code, wp, lp);
}

// WH_CALLWNDPROCRET: after a picture window has handled WM_DESTROY, its accessible object is asked
// for and let go again, as a client would that reads it once.
static void AskOnDestroy(int code, LPARAM lp) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lp);
    if (code != HC_ACTION || !call || call->message != WM_DESTROY) return;
    wchar_t cls[32] = L"";
    if (!GetClassNameW(call->hwnd, cls, 32) || wcscmp(cls, L"VorikPicture") != 0) return;
    const LRESULT answer = SendMessageW(call->hwnd, WM_GETOBJECT, 0, (LPARAM)OBJID_CLIENT);
    if (answer <= 0) return;
    IAccessible* object = nullptr;
    if (SUCCEEDED(ObjectFromLresult(answer, kIidAccessible, 0, reinterpret_cast<void**>(&object))) &&
        object) {
        object->Release();
    }
}

extern "C" __declspec(dllexport) LRESULT CALLBACK AskOnDestroyHook(int code, WPARAM wp,
                                                                   LPARAM lp) noexcept {
    vorik::AtSystemEdge([&] { AskOnDestroy(code, lp); }, [] {});
    return CallNextHookEx(nullptr, code, wp, lp);
}

namespace {

// Every EVENT_OBJECT_LIVEREGIONCHANGED of the program, as it was raised: the window, the object
// and child ids, and the name that the event's accessible object had at that moment.
std::vector<std::string>& LiveRegionEvents() {
    static std::vector<std::string> events;
    return events;
}
HWINEVENTHOOK g_liveRegionHook = nullptr;

void CALLBACK OnLiveRegionChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                  DWORD, DWORD) {
    vorik::AtSystemEdge(
        [&] {
            // As a reader asks: the event's window object, with the IID spelled out (the import
            // library's is refused under Wine), then the name of the event's child.
            std::string name = "null";
            const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            IAccessible* accessible = nullptr;
            HRESULT hr = AccessibleObjectFromWindow(window, (DWORD)object, kIidAccessible,
                                                    reinterpret_cast<void**>(&accessible));
            if (SUCCEEDED(hr) && accessible) {
                VARIANT id;
                VariantInit(&id);
                id.vt = VT_I4;
                id.lVal = child;
                BSTR text = nullptr;
                hr = accessible->get_accName(id, &text);
                name = TakeString(hr, text);
                accessible->Release();
            }
            if (SUCCEEDED(com)) CoUninitialize();
            LiveRegionEvents().push_back(
                "{\"event\":" + std::to_string((unsigned long)event) +
                ",\"hwnd\":" + std::to_string((unsigned long long)(uintptr_t)window) +
                ",\"object\":" + std::to_string((long)object) +
                ",\"child\":" + std::to_string((long)child) + ",\"name\":" + name +
                ",\"hresult\":" + std::to_string((long)hr) + "}");
        },
        [] {});
}

// Watches inside the process, in context: the callback runs within NotifyWinEvent, so the name
// it reads is the one the event was raised for, even when the next notice follows at once. The
// DLL stays loaded for the rest of the process, since the hook outlives winprobe.
std::string WatchLiveRegions() {
    if (!g_liveRegionHook) {
        HMODULE self = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCWSTR>(&OnLiveRegionChanged), &self);
        g_liveRegionHook =
            SetWinEventHook(probe_hook::kLiveRegionChanged, probe_hook::kLiveRegionChanged, self,
                            OnLiveRegionChanged, GetCurrentProcessId(), 0, WINEVENT_INCONTEXT);
    }
    return std::string("{\"watching\":") + (g_liveRegionHook ? "true" : "false") + "}";
}

std::string LiveRegionsSeen() {
    std::string out =
        std::string("{\"watching\":") + (g_liveRegionHook ? "true" : "false") + ",\"events\":[";
    bool first = true;
    for (const std::string& e : LiveRegionEvents()) {
        if (!first) out += ',';
        out += e;
        first = false;
    }
    return out + "]}";
}

}  // namespace

// WH_CALLWNDPROC: on winprobe's message, wParam names winprobe's process, whose shared memory
// holds the action (1 watch, 2 read) and takes the answer.
static void AnswerLiveRegion(int code, LPARAM lp) {
    static const UINT kAsk = RegisterWindowMessageW(probe_hook::kLiveRegionMessage);
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
    if (code != HC_ACTION || !call || call->message != kAsk) return;
    wchar_t name[64];
    swprintf(name, 64, probe_hook::kLiveRegionMemory, (unsigned long)call->wParam);
    HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
    if (!mapping) return;
    if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0)) {
        MEMORY_BASIC_INFORMATION region{};
        VirtualQuery(view, &region, sizeof region);
        int32_t action = 0;
        memcpy(&action, view, 4);
        const std::string text = action == 1 ? WatchLiveRegions() : LiveRegionsSeen();
        char* answer = static_cast<char*>(view) + probe_hook::kLiveRegionAnswer;
        if (text.size() + 4 + probe_hook::kLiveRegionAnswer <= region.RegionSize) {
            const auto length = static_cast<unsigned>(text.size());
            memcpy(answer + 4, text.data(), text.size());
            memcpy(answer, &length, 4);
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK
    LiveRegionHook(int code, WPARAM wp, LPARAM lp) noexcept {
    vorik::AtSystemEdge([&] { AnswerLiveRegion(code, lp); }, [] {});
    return CallNextHookEx(nullptr, code, wp, lp);
}
