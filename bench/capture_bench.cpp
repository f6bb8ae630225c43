// Capture costs and the GDI count around many captures.
//   capture_bench time [runs]   per size: medians of the whole of C's capture and clipboard
//                               hand-off and of a bare screen copy, and the means of the whole and
//                               of each of its steps timed inside the same runs (so they add up)
//   capture_bench once W H      one capture of W x H handed to the clipboard, then exit: what an
//                               X program then reads is timed from outside
//   capture_bench leak [count]  the live GDI objects before and after that many captures
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "capture/capture_win.h"
#include "win/gdi.h"

using namespace vorik;

namespace {

// Between two runs, as between two key presses: what a run leaves to other threads and
// processes (Wine's clipboard manager takes each new clipboard to X) is done before the next.
constexpr DWORD kPauseMs = 100;

double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        Sleep(kPauseMs);
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The least any screen grab does: a memory surface of the size and one block copy into it.
void BareCopy(int width, int height) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

HWND Owner() {
    // A message-only window owns the clipboard, as the frame does in the program.
    return CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
}

bool CaptureAndCopy(CaptureSurfaces& surfaces, ClipboardHandOff& handOff, HWND owner, int width,
                    int height, const StepMarks& marks = {}) {
    // The order of C: the screen copy, then the clipboard emptied and filled in one opening.
    if (!surfaces.Capture({0, 0, width, height}, 0, marks)) return false;
    marks("capture image");
    return handOff.Copy(owner, surfaces, nullptr, marks);
}

// The time each named step took in each run, in the order the steps first came.
struct StepTimes {
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> times;
    std::chrono::steady_clock::time_point last;

    static void Done(void* context, const char* step) {
        auto* self = static_cast<StepTimes*>(context);
        auto now = std::chrono::steady_clock::now();
        auto& list = self->times[step];
        if (list.empty()) self->order.push_back(step);
        list.push_back(std::chrono::duration<double, std::milli>(now - self->last).count());
        self->last = now;
    }
};

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool leak = argc > 1 && wcscmp(argv[1], L"leak") == 0;
    int count = argc > 2 ? _wtoi(argv[2]) : (leak ? 300 : 15);
    HWND owner = Owner();
    CaptureSurfaces surfaces;
    ClipboardHandOff handOff;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);

    if (leak) {
        // The capture image and the surface the next capture takes stay: two bitmaps.
        for (int i = 0; i < 2; ++i)
            CaptureAndCopy(surfaces, handOff, owner, 640, 480);
        long before = LiveGdiCount().load();
        DWORD systemBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
        int failures = 0;
        for (int i = 0; i < count; ++i)
            failures += !CaptureAndCopy(surfaces, handOff, owner, 640, 480);
        printf(
            "{\"captures\": %d, \"failures\": %d, \"before\": %ld, \"after\": %ld, "
            "\"system_before\": %lu, \"system_after\": %lu}\n",
            count, failures, before, LiveGdiCount().load(), systemBefore,
            GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
        return 0;
    }

    if (argc > 1 && wcscmp(argv[1], L"transfer") == 0) {
        // What handing a block of memory to the clipboard costs by itself, by size: the floor
        // under any format that carries every pixel.
        UINT format = RegisterClipboardFormatW(L"vorik bench block");
        printf("{\"transfer_ms\": {");
        const size_t sizes[] = {64 << 10, 256 << 10, 921654, 3932214};
        for (size_t i = 0; i < 4; ++i) {
            double ms = MedianMs(count, [&] {
                HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizes[i]);
                if (void* p = GlobalLock(block)) {
                    memset(p, 0x5a, sizes[i]);
                    GlobalUnlock(block);
                }
                if (OpenClipboard(owner)) {
                    EmptyClipboard();
                    if (!SetClipboardData(format, block)) GlobalFree(block);
                    CloseClipboard();
                }
            });
            printf("%s\"%zu\": %.3f", i ? ", " : "", sizes[i], ms);
        }
        printf("}}\n");
        return 0;
    }

    if (argc > 3 && wcscmp(argv[1], L"once") == 0) {
        bool copied = CaptureAndCopy(surfaces, handOff, owner, _wtoi(argv[2]), _wtoi(argv[3]));
        printf("{\"copied\": %s}\n", copied ? "true" : "false");
        return copied ? 0 : 1;
    }

    printf("{\"runs\": %d, \"sizes\": [", count);
    struct Size {
        int width, height;
    } sizes[] = {{640, 480}, {screenWidth, screenHeight}};
    for (size_t i = 0; i < 2; ++i) {
        int w = sizes[i].width, h = sizes[i].height;
        StepTimes steps;
        std::vector<double> wholes;
        for (int run = 0; run < count; ++run) {
            Sleep(kPauseMs);
            auto start = std::chrono::steady_clock::now();
            steps.last = start;
            CaptureAndCopy(surfaces, handOff, owner, w, h, {&StepTimes::Done, &steps});
            wholes.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        double capture = Median(wholes);
        double bare = MedianMs(count, [&] { BareCopy(w, h); });
        printf(
            "%s{\"width\": %d, \"height\": %d, \"capture_ms\": %.3f, \"bare_copy_ms\": %.3f, "
            "\"ratio\": %.2f, \"capture_mean_ms\": %.3f, \"step_means\": {",
            i ? ", " : "", w, h, capture, bare, bare > 0 ? capture / bare : 0.0, Mean(wholes));
        // Means, not medians: a step's median and the whole's are taken from different runs, and
        // with a spread as wide as the screen copy's they do not add up.
        double sum = 0;
        for (size_t s = 0; s < steps.order.size(); ++s) {
            double step = Mean(steps.times[steps.order[s]]);
            sum += step;
            printf("%s\"%s\": %.3f", s ? ", " : "", steps.order[s].c_str(), step);
        }
        printf("}, \"step_means_sum_ms\": %.3f}", sum);
        fflush(stdout);
    }
    printf("]}\n");
    return 0;
}
