// regcheck.dll: a component whose registration leaves a mark, so a test sees that the
// registration tool really loaded it and called DllRegisterServer.
//
// DllRegisterServer writes HKCU\Software\VorikTest: "Registered" = this DLL's path, "Host" =
// the path of the program that called it (the registration tool that ran) and "Command" = that
// program's command line (its switches and how the path reached it).

#include <windows.h>

#include <string>

namespace {

HMODULE self = nullptr;

std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, length < MAX_PATH ? length : 0);
}

bool SetText(HKEY key, const wchar_t* name, const std::wstring& text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

extern "C" HRESULT WINAPI DllRegisterServer() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\VorikTest", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return E_FAIL;
    // "Registered" last: a test that sees it finds the other two already written.
    bool ok = SetText(key, L"Host", ModulePath(nullptr)) &&
              SetText(key, L"Command", GetCommandLineW()) &&
              SetText(key, L"Registered", ModulePath(self));
    RegCloseKey(key);
    return ok ? S_OK : E_FAIL;
}

extern "C" HRESULT WINAPI DllUnregisterServer() {
    return RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\VorikTest") == ERROR_SUCCESS ? S_OK
                                                                                      : E_FAIL;
}
