#include "capture/capture_win.h"

#include <cstring>
#include <utility>
#include <optional>
#include <vector>

#include "capture/capture_steps.h"
#include "win/handle.h"
#include "win/monitors.h"

namespace vorik {
namespace {

size_t Dib24Bytes(const Dib24Layout& layout) {
    return sizeof(BITMAPINFOHEADER) + layout.pixelBytes;
}

// Fills the memory, Dib24Bytes of the layout, with the capture image's pixels as a 24-bit
// bottom-up DIB, as the clipboard takes it: the image keeps its rows in that order at 32 bits, and
// they are packed to 24 in one pass. With 24 bits there is no colour table: the pixels follow the
// header directly.
bool FillDib24(HGLOBAL memory, const uint8_t* bgrx, int width, int height,
               const Dib24Layout& layout) {
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
    if (!header) return false;
    *header = {};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;  // positive: the bottom row first
    header->biPlanes = 1;
    header->biBitCount = 24;
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(layout.pixelBytes);
    PackBgrxRows(bgrx, width, height, reinterpret_cast<uint8_t*>(header + 1), layout.rowBytes);
    GlobalUnlock(memory);
    return true;
}

// Movable memory of the size with every page written once.
GlobalMemory TouchedMemory(size_t bytes) {
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (void* p = memory ? GlobalLock(memory.Get()) : nullptr) {
        memset(p, 0, bytes);
        GlobalUnlock(memory.Get());
    }
    return memory;
}

}  // namespace

// The clipboard frees every block it is given, so each hand-off needs fresh memory, and the first
// write to fresh pages costs more than filling them: under Wine on a virtual machine 3 ms of the
// 3.1 ms a 640 x 480 DIB took. So the block for the next hand-off is made and touched on a pool
// thread once this one is done, off the time between a key and its picture on the clipboard; a
// hand-off of another size makes its own. Shared with that thread, which may outlive the owner.
struct ReadyMemory {
    SRWLOCK lock = SRWLOCK_INIT;
    GlobalMemory block;  // touched, `bytes` long, or none
    size_t bytes = 0;
    size_t wanted = 0;  // the size asked for last
    bool making = false;

    // A block of exactly `size` if one is ready; empty otherwise. One of another size is dropped.
    GlobalMemory Take(size_t size) {
        AcquireSRWLockExclusive(&lock);
        GlobalMemory taken = std::move(block);
        bool fits = bytes == size;
        ReleaseSRWLockExclusive(&lock);
        if (!fits) return {};
        return taken;
    }
    static void MakeNext(const std::shared_ptr<ReadyMemory>& self, size_t size) {
        AcquireSRWLockExclusive(&self->lock);
        self->wanted = size;
        bool start = !self->making && !self->block;
        if (start) self->making = true;
        ReleaseSRWLockExclusive(&self->lock);
        if (!start) return;
        auto* held = new std::shared_ptr<ReadyMemory>(self);
        if (!TrySubmitThreadpoolCallback(&ReadyMemory::Make, held, nullptr)) {
            delete held;
            AcquireSRWLockExclusive(&self->lock);
            self->making = false;
            ReleaseSRWLockExclusive(&self->lock);
        }
    }
    static void CALLBACK Make(PTP_CALLBACK_INSTANCE, void* context) {
        std::unique_ptr<std::shared_ptr<ReadyMemory>> held(
            static_cast<std::shared_ptr<ReadyMemory>*>(context));
        ReadyMemory& self = **held;
        AcquireSRWLockExclusive(&self.lock);
        size_t size = self.wanted;
        ReleaseSRWLockExclusive(&self.lock);
        GlobalMemory made = TouchedMemory(size);
        AcquireSRWLockExclusive(&self.lock);
        self.making = false;
        if (!self.block) {
            self.block = std::move(made);
            self.bytes = size;
        }
        ReleaseSRWLockExclusive(&self.lock);
        // One not kept, when a block is already there, is freed with `made`.
    }
};

// The capture's steps on GDI: the staging device context draws on DIB sections.
class CaptureSurfaces::Canvas : public CaptureCanvas {
  public:
    Canvas(CaptureSurfaces& owner, HDC screen, const CaptureSource& source,
           const CURSORINFO& cursor, POINT hotSpot, const StepMarks& marks)
        : owner_(owner),
          staging_(owner.staging_->Get()),
          screen_(screen),
          source_(source),
          cursor_(cursor),
          hotSpot_(hotSpot),
          marks_(marks) {}

    PixelSize ImageSize() const override { return {owner_.image_.width, owner_.image_.height}; }
    PixelSize SpareSize() const override { return {owner_.spare_.width, owner_.spare_.height}; }
    void DropSpare() override { owner_.spare_ = {}; }
    void SpareToDrawn() override { drawn_ = std::move(owner_.spare_); }
    bool MakeDrawn(int32_t width, int32_t height) override {
        drawn_ = NewSurface(width, height);
        return static_cast<bool>(drawn_.bitmap);
    }
    bool SelectDrawn() override {
        select_.emplace(staging_, drawn_.bitmap.Get());
        return select_->Selected();
    }
    void BlackenDrawn() override {
        RECT all{0, 0, drawn_.width, drawn_.height};
        FillRect(staging_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    void BlackenOffMonitors() override {
        std::vector<PixelBounds> monitors;
        for (const MonitorArea& area : MonitorAreas())
            monitors.push_back(area.monitor);
        for (const PixelBounds& part : PartsOffEveryMonitor(source_, monitors)) {
            const RECT r = RectOf(part);
            FillRect(staging_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }
    bool CopyScreen() override {
        return BitBlt(staging_, 0, 0, source_.width, source_.height, screen_, source_.x, source_.y,
                      SRCCOPY) != FALSE;
    }
    void DrawCursor() override {
        if (!cursor_.hCursor) return;
        PixelPoint at = CursorImageOrigin(
            {cursor_.ptScreenPos.x, cursor_.ptScreenPos.y},
            {static_cast<int32_t>(hotSpot_.x), static_cast<int32_t>(hotSpot_.y)}, source_);
        // Its own size, hot spot on the mouse position, clipped to the image.
        DrawIconEx(staging_, at.x, at.y, cursor_.hCursor, 0, 0, 0, nullptr, DI_NORMAL);
    }
    void EndDrawing() override {
        select_.reset();
        // Drawing may be batched: the pixels are read straight from the surface's memory.
        GdiFlush();
    }
    void DrawnToSpare() override { owner_.spare_ = std::move(drawn_); }
    void DropDrawn() override { drawn_ = {}; }
    void DrawnToImage(bool oldImageToSpare) override {
        // The staged pixels become the capture image as they are, without a second copy.
        if (oldImageToSpare) owner_.spare_ = std::move(owner_.image_);
        owner_.image_ = std::move(drawn_);
    }
    void Mark(const char* step) override { marks_(step); }

  private:
    CaptureSurfaces& owner_;
    HDC staging_, screen_;
    const CaptureSource& source_;
    const CURSORINFO& cursor_;
    POINT hotSpot_;
    const StepMarks& marks_;
    Surface drawn_;
    std::optional<SelectGuard> select_;
};

bool CaptureSurfaces::Capture(const CaptureSource& source, int16_t shift, const StepMarks& marks) {
    if (source.width <= 0 || source.height <= 0) return false;
    WindowDc screen(nullptr);
    if (!screen) return false;

    // The cursor is read before the screen, and only when it is drawn: of its icon only the hot
    // spot counts, and reading that copies the cursor's bitmaps.
    const bool drawsCursor = DrawsCursor(shift);
    CURSORINFO cursor{};
    cursor.cbSize = sizeof(cursor);
    POINT hotSpot{};
    if (drawsCursor && GetCursorInfo(&cursor)) IconHotSpot(cursor.hCursor, hotSpot);
    marks("cursor");

    if (!staging_) staging_ = std::make_unique<MemoryDc>(screen.Get());
    if (!*staging_) {
        staging_.reset();
        return false;
    }
    Canvas canvas(*this, screen.Get(), source, cursor, hotSpot, marks);
    return RunCapture(canvas, source.width, source.height, drawsCursor);
}

CaptureSurfaces::Surface CaptureSurfaces::NewSurface(int width, int height) {
    // 32 bits a pixel, the bottom row first: the clipboard's row order, and the screen's depth.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Surface surface;
    void* bits = nullptr;
    surface.bitmap = MakeDibSection(info, &bits);
    if (!surface.bitmap || !bits) return {};
    surface.bits = static_cast<const uint8_t*>(bits);
    surface.width = width;
    surface.height = height;
    return surface;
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

ClipboardHandOff::ClipboardHandOff() : ready_(std::make_shared<ReadyMemory>()) {}
ClipboardHandOff::~ClipboardHandOff() = default;

size_t ClipboardHandOff::ReadyBytes() const {
    AcquireSRWLockExclusive(&ready_->lock);
    size_t bytes = ready_->block ? ready_->bytes : 0;
    ReleaseSRWLockExclusive(&ready_->lock);
    return bytes;
}

bool ClipboardHandOff::Copy(HWND owner, const CaptureSurfaces& image, bool* busy,
                            const StepMarks& marks) {
    const int width = image.Width(), height = image.Height();
    bool opened = OpenClipboardPatiently(owner);
    if (busy) *busy = !opened;
    if (!opened) return false;
    marks("open");
    EmptyClipboard();
    marks("empty");
    bool placed = false;
    std::optional<Dib24Layout> layout = Dib24LayoutFor(width, height);
    if (image.Pixels() && layout) {
        // One format, filled in one pass from the capture image. The system makes CF_BITMAP and
        // CF_DIBV5 from it when a program asks for them; a CF_BITMAP of our own would be a second
        // copy of every pixel handed over at each C. It is 24 bits: the one the system would
        // make from a bitmap has 32, and some programs read the fourth byte as alpha and paste
        // a transparent picture.
        const size_t bytes = Dib24Bytes(*layout);
        GlobalMemory dib = ready_->Take(bytes);
        if (dib) ++readyTaken_;
        if (!dib) dib = GlobalMemory(GlobalAlloc(GMEM_MOVEABLE, bytes));
        marks("memory");
        if (dib && FillDib24(dib.Get(), image.Pixels(), width, height, *layout)) {
            marks("dib");
            // The memory becomes the system's only when the call succeeds.
            if (SetClipboardData(CF_DIB, dib.Get())) {
                (void)dib.Release();
                placed = true;
            }
            marks("set dib");
        }
        // Kept only while small: beside a large image another copy of it in waiting would make
        // the next capture's memory the likelier to run out.
        if (KeepsBlockAhead(bytes)) ReadyMemory::MakeNext(ready_, bytes);
    }
    CloseClipboard();
    marks("close");
    return placed;
}

}  // namespace vorik
