// Capture costs and the GDI count around many captures.
//   capture_bench time [runs]   per size: medians of the whole of C's capture and clipboard
//                               hand-off, 100 ms apart and with no pause (a held key), and of a
//                               bare screen copy; the means of the whole and of each of its steps
//                               timed inside the same runs (so they add up); the CPU time of the
//                               hand-off's thread and of the pool thread that makes blocks ahead;
//                               the memory held after C
//   capture_bench memory [presses]  the memory held after C at 640x480, 1920x1080 and 7680x4320,
//                               and while a key is held for that many presses at two sizes
//   capture_bench once W H      one capture of W x H handed to the clipboard, then exit: what an
//                               X program then reads is timed from outside
//   capture_bench leak [count]  the live GDI objects before and after that many captures
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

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

// The process's private memory now: what it holds of its own, the surfaces and blocks included
// (the commit charge on Windows; under Wine, whose PrivateUsage stays 0, the anonymous memory in
// use, which is what a surface or a block written once takes).
long long PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return -1;
    return static_cast<long long>(counters.PagefileUsage);
}

double FileTimeMs(const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) |
                               t.dwLowDateTime) /
           10000.0;
}

// CPU time (user and kernel) of this thread, and of every other thread of the process: the
// thread pool's, which makes the blocks ahead; Wine's own threads here sleep.
struct CpuTimes {
    double own = 0, others = 0;
};
CpuTimes CpuNow() {
    CpuTimes times;
    const DWORD self = GetCurrentThreadId(), process = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return times;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != process) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
        if (!thread) continue;
        FILETIME created, ended, kernel, user;
        if (GetThreadTimes(thread, &created, &ended, &kernel, &user)) {
            (entry.th32ThreadID == self ? times.own : times.others) +=
                FileTimeMs(kernel) + FileTimeMs(user);
        }
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return times;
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

    if (argc > 1 && wcscmp(argv[1], L"memory") == 0) {
        // What stays held after C, once the pool thread is done: the image, a spare surface and
        // a block made ahead while they are small. Counted from the process's private memory
        // against the same before any capture, and from the parts the classes hold.
        const int presses = argc > 2 ? _wtoi(argv[2]) : 300;
        const long long baseline = PrivateBytes();
        struct Size {
            int width, height;
        };
        const Size sizes[] = {{640, 480}, {1920, 1080}, {7680, 4320}};
        auto settledParts = [&] {
            Sleep(300);  // the block made ahead, if one is made
            return static_cast<long long>(size_t(surfaces.Width()) * surfaces.Height() * 4 +
                                          surfaces.SpareBytes() + handOff.ReadyBytes());
        };
        printf("{\"baseline_bytes\": %lld, \"held\": [", baseline);
        for (size_t i = 0; i < 3; ++i) {
            bool copied = true;
            for (int n = 0; n < 3; ++n)  // the third C finds the spare and a block ahead
                copied =
                    CaptureAndCopy(surfaces, handOff, owner, sizes[i].width, sizes[i].height) &&
                    copied;
            long long parts = settledParts();
            const long long held = PrivateBytes() - baseline;
            // What of it is the picture on the clipboard rather than the program's own.
            EmptyClipboardOf(owner);
            const long long emptied = PrivateBytes() - baseline;
            printf(
                "%s{\"width\": %d, \"height\": %d, \"copied\": %s, \"held_bytes\": %lld, "
                "\"held_parts_bytes\": %lld, \"image_bytes\": %lld, "
                "\"held_bytes_clipboard_emptied\": %lld}",
                i ? ", " : "", sizes[i].width, sizes[i].height, copied ? "true" : "false", held,
                parts, static_cast<long long>(sizes[i].width) * sizes[i].height * 4, emptied);
            fflush(stdout);
        }
        // A held key: no pause between presses. The memory is read every 50 presses.
        printf("], \"presses\": %d, \"held_key\": [", presses);
        const Size held[] = {{640, 480}, {screenWidth, screenHeight}};
        for (size_t i = 0; i < 2; ++i) {
            int failures = 0;
            std::vector<long long> samples;
            for (int n = 1; n <= presses; ++n) {
                failures +=
                    !CaptureAndCopy(surfaces, handOff, owner, held[i].width, held[i].height);
                if (n % 50 == 0 || n == presses) samples.push_back(PrivateBytes() - baseline);
            }
            printf(
                "%s{\"width\": %d, \"height\": %d, \"failures\": %d, "
                "\"held_bytes_every_50\": [",
                i ? ", " : "", held[i].width, held[i].height, failures);
            for (size_t k = 0; k < samples.size(); ++k)
                printf("%s%lld", k ? ", " : "", samples[k]);
            settledParts();
            printf("], \"settled_bytes\": %lld}", PrivateBytes() - baseline);
            fflush(stdout);
        }
        printf("]}\n");
        return 0;
    }

    printf("{\"runs\": %d, \"sizes\": [", count);
    struct Size {
        int width, height;
    } sizes[] = {{640, 480}, {screenWidth, screenHeight}};
    const long long baseline = PrivateBytes();
    for (size_t i = 0; i < 2; ++i) {
        int w = sizes[i].width, h = sizes[i].height;
        StepTimes steps;
        std::vector<double> wholes;
        const CpuTimes cpuBefore = CpuNow();
        for (int run = 0; run < count; ++run) {
            Sleep(kPauseMs);
            auto start = std::chrono::steady_clock::now();
            steps.last = start;
            CaptureAndCopy(surfaces, handOff, owner, w, h, {&StepTimes::Done, &steps});
            wholes.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const CpuTimes cpuPaused = CpuNow();
        // A held key, or C pressed as fast as a hand can: the next C comes as soon as this one is
        // done, with no time for the pool thread in between.
        const size_t takenBefore = handOff.ReadyTaken();
        std::vector<double> helds;
        for (int run = 0; run < count; ++run) {
            auto start = std::chrono::steady_clock::now();
            CaptureAndCopy(surfaces, handOff, owner, w, h);
            helds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        const CpuTimes cpuHeld = CpuNow();
        const size_t readyHeld = handOff.ReadyTaken() - takenBefore;
        Sleep(300);  // the pool thread's last block
        const long long heldBytes = PrivateBytes() - baseline;
        double capture = Median(wholes), held = Median(helds);
        double bare = MedianMs(count, [&] { BareCopy(w, h); });
        printf(
            "%s{\"width\": %d, \"height\": %d, \"capture_ms\": %.3f, \"bare_copy_ms\": %.3f, "
            "\"ratio\": %.2f, \"held_ms\": %.3f, \"held_ratio\": %.2f, \"held_bytes\": %lld, "
            "\"held_ready_blocks\": %zu, "
            "\"cpu_ms_per_c\": {\"paused\": {\"hand_off\": %.3f, \"pool\": %.3f}, "
            "\"held\": {\"hand_off\": %.3f, \"pool\": %.3f}}, "
            "\"capture_mean_ms\": %.3f, \"step_means\": {",
            i ? ", " : "", w, h, capture, bare, bare > 0 ? capture / bare : 0.0, held,
            bare > 0 ? held / bare : 0.0, heldBytes, readyHeld,
            (cpuPaused.own - cpuBefore.own) / count, (cpuPaused.others - cpuBefore.others) / count,
            (cpuHeld.own - cpuPaused.own) / count, (cpuHeld.others - cpuPaused.others) / count,
            Mean(wholes));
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
