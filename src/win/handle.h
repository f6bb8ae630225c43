// One move-only owner per kind of system handle; Traits names the empty value and the release
// call. (GDI objects and device contexts have theirs in win/gdi.h.)
#pragma once

#include <windows.h>
#include <winspool.h>

#include <utility>

namespace vorik {

template <class Traits>
class UniqueHandle {
  public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept
        : handle_(std::exchange(other.handle_, Traits::Empty())) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            (void)Close();
            handle_ = std::exchange(other.handle_, Traits::Empty());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { (void)Close(); }

    Handle Get() const { return handle_; }
    bool Valid() const { return handle_ != Traits::Empty(); }
    explicit operator bool() const { return Valid(); }
    // Hands the handle to someone else who now releases it (for example SetClipboardData).
    [[nodiscard]] Handle Release() { return std::exchange(handle_, Traits::Empty()); }
    // Closes now; false when the release call failed (for a written file: its data may be lost).
    [[nodiscard]] bool Close() {
        if (!Valid()) return true;
        return Traits::Release(std::exchange(handle_, Traits::Empty()));
    }

  private:
    Handle handle_ = Traits::Empty();
};

// CreateFileW's handles: INVALID_HANDLE_VALUE when there is none.
struct FileHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool Release(Handle handle) { return CloseHandle(handle) != FALSE; }
};
using FileHandle = UniqueHandle<FileHandleTraits>;

// FindFirstFileW's search handles.
struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool Release(Handle handle) { return FindClose(handle) != FALSE; }
};
using FindHandle = UniqueHandle<FindHandleTraits>;

// Other kernel objects (processes, threads, semaphores): nullptr when there is none.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return CloseHandle(handle) != FALSE; }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

// A module this code loaded with LoadLibrary; one from GetModuleHandle is not ours to free.
struct ModuleTraits {
    using Handle = HMODULE;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return FreeLibrary(handle) != FALSE; }
};
using Module = UniqueHandle<ModuleTraits>;

// Memory from GlobalAlloc, as the clipboard takes it.
struct GlobalMemoryTraits {
    using Handle = HGLOBAL;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return GlobalFree(handle) == nullptr; }
};
using GlobalMemory = UniqueHandle<GlobalMemoryTraits>;

// Memory the system allocated for us with LocalAlloc (FormatMessage's text).
struct LocalMemoryTraits {
    using Handle = HLOCAL;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return LocalFree(handle) == nullptr; }
};
using LocalMemory = UniqueHandle<LocalMemoryTraits>;

// An opened registry key; the predefined roots (HKEY_LOCAL_MACHINE...) are never owned.
struct RegistryKeyTraits {
    using Handle = HKEY;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return RegCloseKey(handle) == ERROR_SUCCESS; }
};
using RegistryKey = UniqueHandle<RegistryKeyTraits>;

// A printer from OpenPrinterW. (A printer's device context is PrinterDc in win/gdi.h.)
struct PrinterTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static bool Release(Handle handle) { return ClosePrinter(handle) != FALSE; }
};
using PrinterHandle = UniqueHandle<PrinterTraits>;

}  // namespace vorik
