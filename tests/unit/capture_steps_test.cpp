#include "capture/capture_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vorik {
namespace {

// The platform played: surfaces of 32-bit pixels, a staging device context whose own surface is
// 1 x 1, and a screen that shows one value everywhere, a new one for each capture. A surface keeps
// one value a column (enough for the parts no monitor shows, which are whole columns here) and
// counts its bytes as the real one would.
struct FakeCanvas : CaptureCanvas {
    struct Surface {
        int32_t width = 0, height = 0;
        std::vector<uint32_t> columns;
        int64_t Bytes() const { return int64_t{width} * height * 4; }
    };

    // The faults a test can set.
    bool makeFails = false, selectRefused = false, copyFails = false, copyWritesNothing = false;
    int32_t offColumns = 0;  // the image's leftmost columns that no monitor shows

    uint32_t screen = 0;
    std::optional<Surface> image, spare, drawn;
    Surface contextOwn{1, 1, {0x123456}};
    Surface* selected = nullptr;
    int64_t live = 0, peak = 0;
    int made = 0;

    Surface* Target() { return selected ? selected : &contextOwn; }
    void Free(std::optional<Surface>& s) {
        if (s) live -= s->Bytes();
        s.reset();
    }

    PixelSize ImageSize() const override {
        return image ? PixelSize{image->width, image->height} : PixelSize{0, 0};
    }
    PixelSize SpareSize() const override {
        return spare ? PixelSize{spare->width, spare->height} : PixelSize{0, 0};
    }
    void DropSpare() override { Free(spare); }
    void SpareToDrawn() override {
        EXPECT_FALSE(drawn);
        drawn = std::move(spare);
        spare.reset();
    }
    bool MakeDrawn(int32_t width, int32_t height) override {
        EXPECT_FALSE(drawn);
        if (makeFails) return false;
        ++made;
        drawn = Surface{width, height, std::vector<uint32_t>(static_cast<size_t>(width), 0)};
        live += drawn->Bytes();
        peak = std::max(peak, live);
        return true;
    }
    bool SelectDrawn() override {
        if (selectRefused) return false;
        selected = &*drawn;
        return true;
    }
    void BlackenDrawn() override {
        std::fill(Target()->columns.begin(), Target()->columns.end(), 0u);
    }
    void BlackenOffMonitors() override {
        Surface* t = Target();
        for (int32_t x = 0; x < std::min(offColumns, t->width); ++x)
            t->columns[static_cast<size_t>(x)] = 0;
    }
    bool CopyScreen() override {
        if (copyFails) return false;
        // Like BitBlt: clipped to whatever surface is selected, and true though it wrote into the
        // context's own one; the parts no monitor shows are left as they were.
        if (!copyWritesNothing) {
            Surface* t = Target();
            for (int32_t x = offColumns; x < t->width; ++x)
                t->columns[static_cast<size_t>(x)] = screen;
        }
        return true;
    }
    void DrawCursor() override {}
    void EndDrawing() override { selected = nullptr; }
    void DrawnToSpare() override {
        EXPECT_FALSE(spare);
        spare = std::move(drawn);
        drawn.reset();
    }
    void DropDrawn() override { Free(drawn); }
    void DrawnToImage(bool oldImageToSpare) override {
        if (oldImageToSpare) {
            EXPECT_FALSE(spare);
            spare = std::move(image);
        } else {
            Free(image);
        }
        image = std::move(drawn);
        drawn.reset();
    }

    // One capture with a new picture on the screen.
    bool Capture(int32_t width, int32_t height) {
        ++screen;
        bool taken = RunCapture(*this, width, height, false);
        EXPECT_FALSE(drawn) << "a surface left half-way";
        EXPECT_EQ(selected, nullptr) << "a surface left selected";
        return taken;
    }
    int64_t HeldBeyondImage() const { return live - (image ? image->Bytes() : 0); }
};

// Whatever step fails, the image is the screen as it is now, or the capture fails and the image
// stays as it was: never the picture of an older capture, which a surface kept from the capture
// before last still holds.
TEST(CaptureSteps, NeverAnOlderPicture) {
    struct Row {
        const char* fault;
        void (*set)(FakeCanvas&);
        bool mayTake;   // a fault the system does not report: the capture may go through
        int32_t width;  // 32 needs a new surface; 64 draws on the spare
    };
    const Row rows[] = {
        {"none", [](FakeCanvas&) {}, true, 64},
        {"select refused", [](FakeCanvas& c) { c.selectRefused = true; }, false, 64},
        {"select refused, new surface", [](FakeCanvas& c) { c.selectRefused = true; }, false, 32},
        {"copy fails", [](FakeCanvas& c) { c.copyFails = true; }, false, 64},
        {"copy reports success without writing", [](FakeCanvas& c) { c.copyWritesNothing = true; },
         true, 64},
        {"no new surface", [](FakeCanvas& c) { c.makeFails = true; }, false, 32},
    };
    for (const Row& row : rows) {
        for (int32_t offColumns : {0, 3}) {
            SCOPED_TRACE(std::string(row.fault) + (offColumns ? ", partly off every monitor" : ""));
            FakeCanvas canvas;
            canvas.offColumns = offColumns;
            // Two captures of this size: the spare then holds the first one's picture.
            ASSERT_TRUE(canvas.Capture(64, 48));
            ASSERT_TRUE(canvas.Capture(64, 48));
            const std::vector<uint32_t> before = canvas.image->columns;
            const uint32_t older = canvas.screen;  // screens 1 and 2 are older than the next
            row.set(canvas);
            const int32_t width = row.width;
            const bool taken = canvas.Capture(width, 48);
            ASSERT_TRUE(canvas.image);
            const std::vector<uint32_t>& now = canvas.image->columns;
            if (!taken) {
                EXPECT_EQ(now, before) << "a failed capture changed the image";
                continue;
            }
            EXPECT_TRUE(row.mayTake) << "a capture reported as taken";
            ASSERT_EQ(canvas.image->width, width);
            // Column by column, the first fault of each kind.
            std::optional<int32_t> older_at, unblackened_at, not_now_at;
            for (int32_t x = width - 1; x >= 0; --x) {
                const uint32_t pixel = now[static_cast<size_t>(x)];
                if (pixel >= 1 && pixel <= older) older_at = x;
                if (x < offColumns && pixel != 0) unblackened_at = x;
                if (x >= offColumns && !canvas.copyWritesNothing && pixel != canvas.screen) {
                    not_now_at = x;
                }
            }
            EXPECT_FALSE(older_at) << "column " << *older_at << " holds an older capture's picture";
            EXPECT_FALSE(unblackened_at) << "column " << *unblackened_at << " is off every monitor";
            EXPECT_FALSE(not_now_at) << "column " << *not_now_at << " is not the screen now";
        }
    }
}

// Between captures the program holds the image and, while it is small, a spare surface of its
// size for the next capture to draw on; a spare of another size is freed before the new surface
// is made, so a size change never holds three surfaces at once.
TEST(CaptureSteps, MemoryHeldBetweenCaptures) {
    struct Row {
        int32_t width, height;
        bool spareKept;
    };
    for (const Row& row : {Row{640, 480, true}, Row{1920, 1080, true}, Row{7680, 4320, false},
                           Row{23040, 4320, false}}) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        FakeCanvas canvas;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(canvas.Capture(row.width, row.height));
        const int64_t image = canvas.image->Bytes();
        EXPECT_EQ(canvas.HeldBeyondImage(), row.spareKept ? image : 0);
        EXPECT_EQ(KeepsSpareSurface(row.width, row.height), row.spareKept);
        // Kept, it is drawn on again: three captures made two surfaces.
        EXPECT_EQ(canvas.made, row.spareKept ? 2 : 3);
        EXPECT_LE(canvas.peak, 2 * image) << "three surfaces of this size at once";

        // To another size: never more than what was held, or the image and the new surface.
        const int64_t held = canvas.live;
        canvas.peak = held;
        ASSERT_TRUE(canvas.Capture(row.width / 2, row.height));
        EXPECT_LE(canvas.peak, std::max(held, image + image / 2));
    }
}

}  // namespace
}  // namespace vorik
