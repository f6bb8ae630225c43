// What winprobe and probe_hook.dll share: the names of the asking messages and memory, and the
// layout of a message to send inside the program's process.
#pragma once

#include <windows.h>

#include <cstdint>

namespace probe_hook {

// "winprobe-classicon" asks for the class icons; the answer is a 32-bit length, then JSON.
constexpr wchar_t kClassIconMessage[] = L"winprobe-classicon";
constexpr wchar_t kClassIconMemory[] = L"Local\\winprobe-classicon-%lu";

// "winprobe-sendinside" sends `message` to the asked window from inside its own thread, with
// lParam pointing at a copy of `rect` made in that process when `lparamIsRect`, else `lparam`.
constexpr wchar_t kSendInsideMessage[] = L"winprobe-sendinside";
constexpr wchar_t kSendInsideMemory[] = L"Local\\winprobe-sendinside-%lu";

struct SendInside {
    uint32_t message;
    uint32_t lparamIsRect;
    uint64_t wparam;
    int64_t lparam;
    RECT rect;
    int64_t result;  // the window procedure's answer
    uint32_t done;   // set by the hook once the message has been handled
};

// "winprobe-accessible" asks for the window's accessible object (OBJID_CLIENT) and its children;
// winprobe writes a 32-bit child id first (0: none), whose default action the hook then calls.
// The answer follows at kAccessibleAnswer: a 32-bit length, then JSON.
constexpr wchar_t kAccessibleMessage[] = L"winprobe-accessible";
constexpr wchar_t kAccessibleMemory[] = L"Local\\winprobe-accessible-%lu";
constexpr unsigned kAccessibleAnswer = 8;

// "winprobe-liveregion" watches the program's live region events from inside it (winprobe
// writes 1 at the start of the memory), or reads those seen so far (2). The answer follows at
// kLiveRegionAnswer: a 32-bit length, then JSON.
constexpr wchar_t kLiveRegionMessage[] = L"winprobe-liveregion";
constexpr wchar_t kLiveRegionMemory[] = L"Local\\winprobe-liveregion-%lu";
constexpr unsigned kLiveRegionAnswer = 8;
constexpr unsigned long kLiveRegionChanged = 0x8019;  // EVENT_OBJECT_LIVEREGIONCHANGED

}  // namespace probe_hook
