#include "filewrite/file_replace.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <utility>

#include "filewrite/file_handle.h"
#include "filewrite/temporary_name.h"

namespace vorik {
namespace {

// Tells temporary names apart when threads of one process save at the same time.
std::atomic<unsigned> g_serial{0};

// Deletes the temporary file unless the move took it.
class TemporaryFile {
  public:
    explicit TemporaryFile(std::wstring path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) DeleteFileW(path_.c_str());
    }
    const std::wstring& Path() const { return path_; }
    void Keep() { path_.clear(); }

  private:
    std::wstring path_;
};

bool WriteAll(HANDLE file, const void* bytes, size_t size) {
    if (size > MAXDWORD) return false;
    const auto* data = static_cast<const unsigned char*>(bytes);
    DWORD done = 0;
    const DWORD total = static_cast<DWORD>(size);
    while (done < total) {
        DWORD wrote = 0;
        if (!WriteFile(file, data + done, total - done, &wrote, nullptr) || wrote == 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

}  // namespace

ReplaceResult PutFileInPlace(const wchar_t* path, const void* bytes, size_t size,
                             const wchar_t* temporaryPrefix) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::wstring name = TemporaryPathBeside(path, temporaryPrefix, GetCurrentProcessId(),
                                                g_serial.fetch_add(1));
        WriterFile file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;  // left over from a crash
            return ReplaceResult::WriteFailed;
        }
        TemporaryFile temporary(std::move(name));
        // On the disk before it takes the old file's place: a crash or power cut just after the
        // move must not leave an empty file where the user's picture was.
        const bool written = WriteAll(file.Get(), bytes, size) && FlushFileBuffers(file.Get());
        if (!file.Close() || !written) return ReplaceResult::WriteFailed;
        if (!MoveFileExW(temporary.Path().c_str(), path,
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return ReplaceResult::MoveFailed;
        }
        temporary.Keep();
        return ReplaceResult::Replaced;
    }
    return ReplaceResult::WriteFailed;
}

}  // namespace vorik
