// idle_hook.dll: a WH_GETMESSAGE hook that idle_bench.exe puts on the watched program's thread.
// The system loads it into that process and calls it for every message the thread takes from
// its queue (timer messages included, which are made as the queue is read), so the counts are
// what the program really received.
#include "idle_hook.h"

namespace {

IdleCounts* Counts() {
    static IdleCounts* counts = [] {
        wchar_t name[64];
        IdleMappingName(name, GetCurrentProcessId());
        HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, name);
        if (!mapping) return static_cast<IdleCounts*>(nullptr);
        // Kept for the life of the process: the hook may run until it ends.
        return static_cast<IdleCounts*>(
            MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(IdleCounts)));
    }();
    return counts;
}

void Count(IdleCounts& c, UINT message) {
    InterlockedIncrement(&c.messages);
    if (message == WM_TIMER) InterlockedIncrement(&c.timers);
    if (message == 0x118) InterlockedIncrement(&c.systemTimers);
    for (IdleCounts::Kind& kind : c.kinds) {
        if (kind.count != 0 && static_cast<UINT>(kind.message) != message) continue;
        kind.message = static_cast<LONG>(message);
        InterlockedIncrement(&kind.count);
        return;
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK IdleCountHook(int code, WPARAM wp, LPARAM lp) {
    // Only messages taken off the queue: a look that leaves the message there is not a second one.
    if (code == HC_ACTION && wp == PM_REMOVE) {
        if (IdleCounts* c = Counts()) {
            c->loaded = 1;
            Count(*c, reinterpret_cast<const MSG*>(lp)->message);
        }
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
