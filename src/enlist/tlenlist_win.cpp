// tlenlist: has one component file registered by the system's registration tool and raises its
// shared-use count. Never waits for the tool. Its manifest asks for administrator rights, as the
// count lives under HKLM; if the count still cannot be written, the exit code is the system's
// error code, and in verbose mode (the marker file) a message says so.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "enlist/enlist_rules.h"
#include "win/handle.h"

namespace {

using vorik::FileHandle;
using vorik::FindHandle;
using vorik::KernelHandle;
using vorik::LocalMemory;
using vorik::RegistryKey;

constexpr wchar_t kSharedDlls[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr wchar_t kVerboseMarker[] = L"c:\\regsvr32.txt";

// A plain file only: a folder, or a hidden or system file, counts as missing.
bool IsPlainFile(const std::wstring& path) {
    if (path.empty() || tlenlist::HasWildcards(path)) return false;
    WIN32_FIND_DATAW found{};
    if (!FindHandle(FindFirstFileW(path.c_str(), &found))) return false;
    return (found.dwFileAttributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

// By its full path in the system folder, so a file of that name elsewhere is never run.
void StartRegistration(const std::wstring& path) {
    wchar_t systemDir[MAX_PATH];
    UINT length = GetSystemDirectoryW(systemDir, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    std::wstring tool = std::wstring(systemDir, length) + L"\\regsvr32.exe";
    std::wstring command = tlenlist::RegistrationCommand(tool, path, !IsPlainFile(kVerboseMarker));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(tool.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        // Never waited for: both handles are closed at once.
        KernelHandle thread(process.hThread), started(process.hProcess);
    }
}

// The start of the file, enough for its image header.
tlenlist::ImageKind ReadImageKind(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return tlenlist::ImageKind::Other;
    uint8_t start[4096];
    DWORD got = 0;
    const BOOL read = ReadFile(file.Get(), start, sizeof start, &got, nullptr);
    return read ? tlenlist::ImageKindOf(start, got) : tlenlist::ImageKind::Other;
}

REGSAM ViewFlag(tlenlist::RegistryView view) {
    return view == tlenlist::RegistryView::Bits32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

std::optional<uint32_t> ReadCount(const std::wstring& path, REGSAM view) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_QUERY_VALUE | view, &opened) !=
        ERROR_SUCCESS)
        return std::nullopt;
    RegistryKey key(opened);
    uint8_t buffer[1024] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    std::optional<uint32_t> count;
    if (RegQueryValueExW(key.Get(), path.c_str(), nullptr, &type, buffer, &size) == ERROR_SUCCESS)
        count = tlenlist::StoredCount(type == REG_DWORD, buffer, size);
    return count;
}

// ERROR_SUCCESS, or the system's error code of the step that failed.
LSTATUS WriteCount(const std::wstring& path, uint32_t count, REGSAM view) {
    HKEY created = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSharedDlls, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | view, nullptr, &created, nullptr);
    if (status != ERROR_SUCCESS) return status;
    RegistryKey key(created);
    DWORD value = count;
    return RegSetValueExW(key.Get(), path.c_str(), 0, REG_DWORD,
                          reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::wstring SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    LocalMemory owned(text);
    std::wstring reason(text ? text : L"", length);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r'))
        reason.pop_back();
    return reason;
}

// Each step runs whether or not the one before it worked. Returns the count's write status.
LSTATUS RegisterComponent(const std::wstring& path) {
    if (tlenlist::IsRegistrable(path)) StartRegistration(path);
    const REGSAM view = ViewFlag(tlenlist::CountView(ReadImageKind(path)));
    return WriteCount(path, tlenlist::NextCount(ReadCount(path, view)), view);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring path = tlenlist::StripQuotes(tlenlist::ArgumentText(GetCommandLineW()));
    if (path.empty() || !IsPlainFile(path)) return 0;
    const LSTATUS status = RegisterComponent(path);
    if (status == ERROR_SUCCESS) return 0;
    // The silent mode stays silent, as callers of the silent registration expect.
    if (IsPlainFile(kVerboseMarker))
        MessageBoxW(nullptr, tlenlist::WriteFailureText(path, SystemReason(status)).c_str(),
                    L"tlenlist", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return static_cast<int>(status);
}
