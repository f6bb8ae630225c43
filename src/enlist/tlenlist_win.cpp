// tlenlist: has one component file registered by the system's registration tool and raises its
// shared-use count. Shows nothing and never waits for the tool.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "enlist/enlist_rules.h"

namespace {

constexpr wchar_t kSharedDlls[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
constexpr wchar_t kVerboseMarker[] = L"c:\\regsvr32.txt";

// A plain file only: a folder, or a hidden or system file, counts as missing.
bool IsPlainFile(const std::wstring& path) {
    if (path.empty() || tlenlist::HasWildcards(path)) return false;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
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
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

std::optional<uint32_t> ReadCount(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    uint8_t buffer[1024] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof buffer;
    std::optional<uint32_t> count;
    if (RegQueryValueExW(key, path.c_str(), nullptr, &type, buffer, &size) == ERROR_SUCCESS)
        count = tlenlist::StoredCount(type == REG_DWORD, buffer, size);
    RegCloseKey(key);
    return count;
}

void WriteCount(const std::wstring& path, uint32_t count) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kSharedDlls, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    DWORD value = count;
    RegSetValueExW(key, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
    RegCloseKey(key);
}

// Each step runs whether or not the one before it worked.
void RegisterComponent(const std::wstring& path) {
    if (tlenlist::IsRegistrable(path)) StartRegistration(path);
    WriteCount(path, tlenlist::NextCount(ReadCount(path)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring path = tlenlist::StripQuotes(tlenlist::ArgumentText(GetCommandLineW()));
    if (path.empty() || !IsPlainFile(path)) return 0;
    RegisterComponent(path);
    return 0;
}
