// clipholder: holds the clipboard open for a while, as clipboard managers and remote sessions do,
// for the end-to-end tests.
//
//   clipholder MILLISECONDS MARKER
//
// Opens the clipboard (trying for up to 5 s), then creates the file MARKER so the test knows it
// is held, keeps it open for MILLISECONDS and closes it. Exit code 0, or 2 when the clipboard
// could not be opened.

#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: clipholder MILLISECONDS MARKER\n");
        return 1;
    }
    DWORD hold = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    bool opened = false;
    for (int i = 0; i < 100 && !opened; ++i) {
        opened = OpenClipboard(nullptr) != FALSE;
        if (!opened) Sleep(50);
    }
    if (!opened) return 2;
    HANDLE marker = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
    Sleep(hold);
    CloseClipboard();
    std::printf("held %lu ms\n", static_cast<unsigned long>(hold));
    return 0;
}
