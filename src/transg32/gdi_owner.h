// The GDI owners the DLL needs. It keeps its own rather than the program's src/win ones: it runs
// on any thread of any process that loads it, so it shares no bookkeeping with the program.
#pragma once

#include <windows.h>

#include <utility>

namespace vorik::transg32 {

// A bitmap from CreateDIBSection, released by DeleteObject.
class DibBitmap {
  public:
    DibBitmap() = default;
    explicit DibBitmap(HBITMAP bitmap) : bitmap_(bitmap) {}
    DibBitmap(DibBitmap&& other) noexcept : bitmap_(std::exchange(other.bitmap_, nullptr)) {}
    DibBitmap& operator=(DibBitmap&&) = delete;
    DibBitmap(const DibBitmap&) = delete;
    DibBitmap& operator=(const DibBitmap&) = delete;
    ~DibBitmap() {
        if (bitmap_) DeleteObject(bitmap_);
    }
    HBITMAP Get() const { return bitmap_; }
    explicit operator bool() const { return bitmap_ != nullptr; }

  private:
    HBITMAP bitmap_ = nullptr;
};

// The DLL's only place that makes a bitmap (a unit test holds the sources to that).
inline DibBitmap MakeDibSection(const BITMAPINFO& info, void** bits) {
    return DibBitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
}

// A memory device context from CreateCompatibleDC, released by DeleteDC.
class CompatibleDc {
  public:
    explicit CompatibleDc(HDC dc) : dc_(CreateCompatibleDC(dc)) {}
    CompatibleDc(const CompatibleDc&) = delete;
    CompatibleDc& operator=(const CompatibleDc&) = delete;
    ~CompatibleDc() {
        if (dc_) DeleteDC(dc_);
    }
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

  private:
    HDC dc_;
};

// Selects an object into a DC and puts the previous one back on scope exit.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (Selected()) SelectObject(dc_, old_);
    }
    bool Selected() const { return old_ && old_ != HGDI_ERROR; }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace vorik::transg32
