// The entry points of TransG32.dll, for the program that loads it by name.
// A status of 0 or below means the file at path holds the image (see transg32/status.h).
#pragma once

#include <windows.h>

namespace vorik {

// path is in the system's ANSI code page; reserved is 0.
using DCSavetoPNGProc = short(WINAPI*)(HDC dc, int width, int height, const char* path,
                                       int reserved);
// quality is 1..100 (the program passes 50); reserved is 0.
using DCSavetoJPEGProc = short(WINAPI*)(HDC dc, int width, int height, const char* path,
                                        int quality, int reserved);
// The same with a UTF-16 path, which keeps every character of a file name.
using DCSavetoPNGWProc = short(WINAPI*)(HDC dc, int width, int height, const wchar_t* path,
                                        int reserved);
using DCSavetoJPEGWProc = short(WINAPI*)(HDC dc, int width, int height, const wchar_t* path,
                                         int quality, int reserved);

inline constexpr char kDCSavetoPNG[] = "DCSavetoPNG";
inline constexpr char kDCSavetoJPEG[] = "DCSavetoJPEG";
inline constexpr char kDCSavetoPNGW[] = "DCSavetoPNGW";
inline constexpr char kDCSavetoJPEGW[] = "DCSavetoJPEGW";

// An entry point as its own type, or null. The cast goes through void (*)(), which converts to
// any function pointer type without a compiler warning.
template <class Proc>
Proc GetEntry(HMODULE dll, const char* name) {
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(dll, name)));
}

}  // namespace vorik
