#include "win/live_region.h"

namespace vorik {
namespace {

// Spelled out: older SDK headers lack the property, and under Wine the import library's
// constants were refused where the spelled-out ones work.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIidAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr LONG kAssertive = 2;  // LiveSetting: read at once, before what was being read
constexpr DWORD kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED, Windows 8 on
constexpr int kLiveRegionId = 120;

}  // namespace

LiveRegion::~LiveRegion() {
    if (props_) {
        if (hwnd_ && IsWindow(hwnd_)) {
            MSAAPROPID live = kLiveSettingProperty;
            props_->ClearHwndProps(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &live, 1);
        }
        props_->Release();
    }
}

bool LiveRegion::ScreenReaderRunning() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}

bool LiveRegion::EnsureCreated(HWND host) {
    if (hwnd_ && IsWindow(hwnd_) && GetParent(hwnd_) == host) return true;
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0,
                            1, 1, host, reinterpret_cast<HMENU>(INT_PTR{kLiveRegionId}),
                            reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(host, GWLP_HINSTANCE)),
                            nullptr);
    if (!hwnd_) return false;
    // Without the annotation the text still changes and the event is still raised; readers that
    // go by the property then keep quiet, which is all that can be done.
    if (!props_) {
        void* services = nullptr;
        if (SUCCEEDED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                       kIidAccPropServices, &services))) {
            props_ = static_cast<IAccPropServices*>(services);
        }
    }
    if (props_) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = kAssertive;
        props_->SetHwndProp(hwnd_, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            kLiveSettingProperty, value);
    }
    return true;
}

void LiveRegion::Announce(HWND host, const std::wstring& text) {
    if (!host || !EnsureCreated(host)) return;
    // The middle of the host, wherever the last layout pass put it: inside the frame's hole.
    RECT inside{};
    GetClientRect(host, &inside);
    SetWindowPos(hwnd_, nullptr, inside.right / 2, inside.bottom / 2, 1, 1,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // The name changes with the text (and the system raises the name change); the live region's
    // event makes readers say it although they are looking elsewhere.
    SetWindowTextW(hwnd_, text.c_str());
    NotifyWinEvent(kLiveRegionChanged, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace vorik
