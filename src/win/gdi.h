// RAII for GDI: one move-only owner per release call.
#pragma once

#include <windows.h>

#include <atomic>
#include <utility>

namespace vorik {

// How many GDI objects and device contexts the owners below hold right now. The platform's own
// count is not available everywhere, so leak tests read this one.
inline std::atomic<long>& LiveGdiCount() {
    static std::atomic<long> count{0};
    return count;
}

// Sent to the frame window, answers LiveGdiCount(): how a test outside the process reads it.
inline constexpr UINT kMsgLiveGdiCount = WM_APP + 0x47;

// Any object released by DeleteObject: pens, brushes, bitmaps, fonts, regions.
template <class Handle>
class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {
        if (handle_) ++LiveGdiCount();
    }
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);  // still one object, counted once
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    ~GdiObject() { Reset(); }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Hands the object to someone else who now releases it (for example SetWindowRgn).
    Handle Release() {
        if (handle_) --LiveGdiCount();
        return std::exchange(handle_, nullptr);
    }
    void Reset(Handle handle = nullptr) {
        if (handle_) {
            DeleteObject(handle_);
            --LiveGdiCount();
        }
        handle_ = handle;
        if (handle_) ++LiveGdiCount();
    }

  private:
    Handle handle_ = nullptr;
};

using Brush = GdiObject<HBRUSH>;
using Pen = GdiObject<HPEN>;
using Bitmap = GdiObject<HBITMAP>;
using Font = GdiObject<HFONT>;
using Region = GdiObject<HRGN>;

// A device context released by DeleteDC: a memory one, or one for a printer from CreateDC.
class OwnedDc {
  public:
    explicit OwnedDc(HDC dc) : dc_(dc) {
        if (dc_) ++LiveGdiCount();
    }
    OwnedDc(const OwnedDc&) = delete;
    OwnedDc& operator=(const OwnedDc&) = delete;
    ~OwnedDc() {
        if (dc_) {
            DeleteDC(dc_);
            --LiveGdiCount();
        }
    }
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HDC dc_;
};

// A memory device context compatible with another one (or with the screen, for nullptr).
class MemoryDc : public OwnedDc {
  public:
    explicit MemoryDc(HDC compatibleWith) : OwnedDc(CreateCompatibleDC(compatibleWith)) {}
};

// A printer's device context from CreateDC.
class PrinterDc : public OwnedDc {
  public:
    explicit PrinterDc(const wchar_t* printer)
        : OwnedDc(CreateDCW(L"WINSPOOL", printer, nullptr, nullptr)) {}
};

// The only places that make GDI objects: everything the program draws with comes from here, so
// LiveGdiCount covers every handle. (A unit test reads the sources and fails on any other
// creation call.)
inline Brush MakeSolidBrush(COLORREF colour) {
    return Brush(CreateSolidBrush(colour));
}
inline Pen MakeSolidPen(int width, COLORREF colour) {
    return Pen(CreatePen(PS_SOLID, width, colour));
}
// A font `height` pixels high (character height, as a negative LOGFONT height).
inline Font MakeFont(int height, int weight, BYTE charset, BYTE quality, BYTE pitchAndFamily,
                     const wchar_t* face) {
    return Font(CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, pitchAndFamily,
                            face));
}
inline Region MakeRectRegion(int left, int top, int right, int bottom) {
    return Region(CreateRectRgn(left, top, right, bottom));
}
inline Bitmap MakeCompatibleBitmap(HDC like, int width, int height) {
    return Bitmap(CreateCompatibleBitmap(like, width, height));
}
inline Bitmap MakeDibSection(const BITMAPINFO& info, void** bits) {
    return Bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

// An icon resource at the given size, for a window class: the class holds it for as long as the
// process lives, so it has no owner and is not counted.
inline HICON LoadClassIcon(HINSTANCE instance, int id, int width, int height) {
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, 0));
}

// The hot spot of a cursor or icon. GetIconInfo hands over copies of the icon's bitmaps, which
// are released here; false (and 0,0) when the system cannot tell.
inline bool IconHotSpot(HICON icon, POINT& hotSpot) {
    hotSpot = {0, 0};
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return false;
    Bitmap mask(info.hbmMask), colour(info.hbmColor);
    hotSpot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    return true;
}

// A window's (or the screen's, for nullptr) device context from GetDC, released with its window.
class WindowDc {
  public:
    explicit WindowDc(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        if (dc_) ++LiveGdiCount();
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_) {
            ReleaseDC(hwnd_, dc_);
            --LiveGdiCount();
        }
    }
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint / EndPaint.
class PaintDc {
  public:
    explicit PaintDc(HWND hwnd) : hwnd_(hwnd) { BeginPaint(hwnd_, &ps_); }
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(hwnd_, &ps_); }
    HDC Get() const { return ps_.hdc; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
};

// Selects an object into a DC and puts the previous one back on scope exit.
class SelectGuard {
  public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;
    ~SelectGuard() {
        if (Selected()) SelectObject(dc_, old_);
    }
    // Whether the object went in; if not, drawing goes to whatever the DC held before.
    [[nodiscard]] bool Selected() const { return old_ && old_ != HGDI_ERROR; }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace vorik
