// What idle_hook.dll counts inside the watched program's process, shared with idle_bench.exe
// through a named mapping: "Local\vorik-idle-<the watched process's id>".
#pragma once

#include <windows.h>

struct IdleCounts {
    static constexpr int kKinds = 32;
    volatile LONG loaded;        // 1 once the hook has run in the watched process
    volatile LONG messages;      // every message the thread took from its queue
    volatile LONG timers;        // WM_TIMER
    volatile LONG systemTimers;  // the system's own timers (WM_SYSTIMER, 0x118)
    struct Kind {
        volatile LONG message;
        volatile LONG count;
    } kinds[kKinds];  // the first kKinds message numbers seen, and how often
};

inline void IdleMappingName(wchar_t (&name)[64], DWORD process) {
    wsprintfW(name, L"Local\\vorik-idle-%lu", static_cast<unsigned long>(process));
}
