// idle_bench: counts the messages a window's thread receives over a number of seconds, through
// idle_hook.dll (beside this program) hooked onto that thread.
//
//   idle_bench watch HWND SECONDS
//
// Prints {"ready":1} once the hook runs in the watched process (the counting starts there),
// then, after SECONDS, one line of JSON: the messages taken, WM_TIMER, the system's timers, and
// each message number with its count.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "idle_hook.h"

namespace {

void Emit(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

IdleCounts Snapshot(const IdleCounts& shared) {
    IdleCounts copy;
    CopyMemory(&copy, const_cast<const IdleCounts*>(&shared), sizeof copy);
    return copy;
}

int Watch(HWND window, int seconds) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    if (!thread) return 2;
    wchar_t name[64];
    IdleMappingName(name, process);
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        sizeof(IdleCounts), name);
    auto* shared =
        mapping ? static_cast<IdleCounts*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                : nullptr;
    if (!shared) return 1;
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path, n);
    dll.erase(dll.find_last_of(L"\\/") + 1);
    dll += L"idle_hook.dll";
    HMODULE module = LoadLibraryW(dll.c_str());
    auto hook = module ? reinterpret_cast<HOOKPROC>(
                             reinterpret_cast<void*>(GetProcAddress(module, "IdleCountHook")))
                       : nullptr;
    HHOOK installed = hook ? SetWindowsHookExW(WH_GETMESSAGE, hook, module, thread) : nullptr;
    if (!installed) {
        Emit("{\"error\":\"the hook could not be set\"}");
        return 1;
    }
    // One message of our own brings the hook into the watched process.
    PostMessageW(window, WM_NULL, 0, 0);
    for (int i = 0; i < 1000 && !shared->loaded; ++i)
        Sleep(10);
    if (!shared->loaded) {
        Emit("{\"error\":\"the hook did not run in the watched process\"}");
        return 1;
    }
    const IdleCounts before = Snapshot(*shared);
    Emit("{\"ready\":1}");
    Sleep(static_cast<DWORD>(seconds) * 1000);
    const IdleCounts after = Snapshot(*shared);
    UnhookWindowsHookEx(installed);

    char head[160];
    std::snprintf(
        head, sizeof head,
        "{\"seconds\":%d,\"messages\":%ld,\"timers\":%ld,\"system_timers\":%ld,\"kinds\":{",
        seconds, static_cast<long>(after.messages - before.messages),
        static_cast<long>(after.timers - before.timers),
        static_cast<long>(after.systemTimers - before.systemTimers));
    std::string out = head;
    bool first = true;
    for (int k = 0; k < IdleCounts::kKinds; ++k) {
        const long count = after.kinds[k].count - before.kinds[k].count;
        if (count <= 0) continue;
        char kind[48];
        std::snprintf(kind, sizeof kind, "%s\"0x%04lx\":%ld", first ? "" : ",",
                      static_cast<unsigned long>(after.kinds[k].message), count);
        out += kind;
        first = false;
    }
    Emit(out + "}}");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4 || std::wcscmp(argv[1], L"watch") != 0) {
        std::fputs("usage: idle_bench watch HWND SECONDS\n", stderr);
        return 2;
    }
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[2], nullptr, 0)));
    const int seconds = std::wcstol(argv[3], nullptr, 10);
    if (!IsWindow(window) || seconds <= 0) return 2;
    return Watch(window, seconds);
}
