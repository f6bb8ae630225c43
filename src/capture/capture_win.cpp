#include "capture/capture_win.h"

#include <optional>

#include "win/handle.h"

namespace vorik {
namespace {

Bitmap BlackBitmap(HDC like, int width, int height, HDC into) {
    Bitmap bitmap = MakeCompatibleBitmap(like, width, height);
    if (!bitmap) return bitmap;
    SelectGuard select(into, bitmap.Get());
    RECT all{0, 0, width, height};
    FillRect(into, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return bitmap;
}

// The bitmap as a 24-bit bottom-up DIB in movable memory, as the clipboard takes it; empty when
// it cannot be made. The bitmap must not be selected into a device context.
GlobalMemory MakeDib24(HBITMAP bitmap, int width, int height) {
    std::optional<Dib24Layout> layout = Dib24LayoutFor(width, height);
    if (!layout) return {};
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + layout->pixelBytes));
    if (!memory) return {};
    bool filled = false;
    if (auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory.Get()))) {
        *header = {};
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = height;  // positive: the bottom row first
        header->biPlanes = 1;
        header->biBitCount = 24;
        header->biCompression = BI_RGB;
        header->biSizeImage = static_cast<DWORD>(layout->pixelBytes);
        WindowDc screen(nullptr);
        // With 24 bits there is no colour table: the pixels follow the header directly.
        filled =
            screen && GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(height), header + 1,
                                reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) == height;
        GlobalUnlock(memory.Get());
    }
    if (!filled) return {};
    return memory;
}

}  // namespace

bool CaptureSurfaces::Capture(const CaptureSource& source, int16_t shift) {
    if (source.width <= 0 || source.height <= 0) return false;
    WindowDc screen(nullptr);
    if (!screen) return false;

    // The cursor is read before the screen; of its icon only the hot spot counts.
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    GetCursorInfo(&cursor);
    POINT hotSpot{};
    IconHotSpot(cursor.hCursor, hotSpot);

    MemoryDc staging(screen.Get());
    if (!staging) return false;
    // Parts of the area beyond every screen are not copied: they stay black.
    Bitmap stagingBitmap = BlackBitmap(screen.Get(), source.width, source.height, staging.Get());
    if (!stagingBitmap) return false;
    {
        SelectGuard select(staging.Get(), stagingBitmap.Get());
        if (!BitBlt(staging.Get(), 0, 0, source.width, source.height, screen.Get(), source.x,
                    source.y, SRCCOPY)) {
            return false;
        }
        if (DrawsCursor(shift) && cursor.hCursor) {
            PixelPoint at = CursorImageOrigin(
                {cursor.ptScreenPos.x, cursor.ptScreenPos.y},
                {static_cast<int32_t>(hotSpot.x), static_cast<int32_t>(hotSpot.y)}, source);
            // Its own size, hot spot on the mouse position, clipped to the image.
            DrawIconEx(staging.Get(), at.x, at.y, cursor.hCursor, 0, 0, 0, nullptr, DI_NORMAL);
        }
    }
    // The staged pixels become the capture image as they are: same size, corner to corner,
    // without a second copy.
    image_ = std::move(stagingBitmap);
    width_ = source.width;
    height_ = source.height;
    return true;
}

bool OpenClipboardPatiently(HWND owner) {
    // Clipboard managers, clipboard history and remote sessions hold it for moments at a time;
    // under load Wine's own clipboard manager does so right after the clipboard is emptied.
    constexpr int kTries = 25;
    constexpr DWORD kPauseMs = 20;
    for (int i = 0; i < kTries; ++i) {
        if (i > 0) Sleep(kPauseMs);
        if (OpenClipboard(owner)) return true;
    }
    return false;
}

bool EmptyClipboardOf(HWND owner) {
    if (!OpenClipboardPatiently(owner)) return false;
    bool emptied = EmptyClipboard() != FALSE;
    CloseClipboard();
    return emptied;
}

bool CopyBitmapToClipboard(HWND owner, HBITMAP bitmap, int width, int height, bool* busy,
                           const StepMarks& marks) {
    bool opened = OpenClipboardPatiently(owner);
    marks("open");
    if (busy) *busy = !opened;
    if (!opened) return false;
    EmptyClipboard();
    marks("empty");
    bool placed = false;
    if (bitmap && width > 0 && height > 0) {
        // The clipboard owns what it is given: it gets a copy, the capture image stays ours.
        WindowDc screen(nullptr);
        MemoryDc source(screen.Get()), target(screen.Get());
        Bitmap copy = MakeCompatibleBitmap(screen.Get(), width, height);
        if (copy && source && target) {
            SelectGuard selectSource(source.Get(), bitmap);
            SelectGuard selectTarget(target.Get(), copy.Get());
            BitBlt(target.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
        }
        marks("bitmap copy");
        // Our own 24-bit DIB first: the one the system would make from the bitmap has 32 bits, and
        // some programs read the fourth byte as alpha and paste a transparent picture. Set by us,
        // it keeps the system from making that one, and it stands first as the format the
        // system's conversions are best made from.
        // The memory becomes the system's only when the call succeeds.
        GlobalMemory dib = MakeDib24(bitmap, width, height);
        marks("dib");
        if (dib && SetClipboardData(CF_DIB, dib.Get())) {
            (void)dib.Release();
            placed = true;
        }
        marks("set dib");
        if (copy && SetClipboardData(CF_BITMAP, copy.Get())) {
            copy.Release();
            placed = true;
        }
        marks("set bitmap");
    }
    CloseClipboard();
    marks("close");
    return placed;
}

}  // namespace vorik
