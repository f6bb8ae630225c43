// The file writer's one handle owner. It keeps its own rather than the program's src/win one:
// TransG32.dll links the writer too, and the writer takes nothing from the program's folders.
#pragma once

#include <windows.h>

#include <utility>

namespace vorik {

// A file from CreateFileW, released by CloseHandle.
class WriterFile {
  public:
    explicit WriterFile(HANDLE handle) : handle_(handle) {}
    WriterFile(const WriterFile&) = delete;
    WriterFile& operator=(const WriterFile&) = delete;
    ~WriterFile() { (void)Close(); }
    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now; false when that failed, and what was written may not be on the disk.
    [[nodiscard]] bool Close() {
        if (handle_ == INVALID_HANDLE_VALUE) return true;
        return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE;
    }

  private:
    HANDLE handle_;
};

}  // namespace vorik
