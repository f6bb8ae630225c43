#include <windows.h>

#include "win/program_folder.h"

namespace vorik {

std::wstring ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // a long path was cut short; ask again with more room
    }
    size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L"";
    // A program in a drive root lives in the root itself, C:\, separator included.
    return path.substr(0, slash == 2 && path[1] == L':' ? 3 : slash);
}

}  // namespace vorik
