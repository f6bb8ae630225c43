#include "transg32/file_replace.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <utility>

#include "transg32/save_rules.h"
#include "win/handle.h"

namespace vorik::transg32 {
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

bool WriteAll(HANDLE file, const std::vector<uint8_t>& bytes) {
    if (bytes.size() > MAXDWORD) return false;
    DWORD done = 0;
    const DWORD size = static_cast<DWORD>(bytes.size());
    while (done < size) {
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, size - done, &wrote, nullptr) || wrote == 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

}  // namespace

SaveStatus PutFileInPlace(const wchar_t* path, const std::vector<uint8_t>& bytes) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::wstring name = TemporaryPathBeside(path, GetCurrentProcessId(), g_serial.fetch_add(1));
        FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;  // left over from a crash
            return SaveStatus::WriteFile;
        }
        TemporaryFile temporary(std::move(name));
        // On the disk before it takes the old file's place: a crash or power cut just after the
        // move must not leave an empty file where the user's picture was.
        const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
        if (!file.Close() || !written) return SaveStatus::WriteFile;
        if (!MoveFileExW(temporary.Path().c_str(), path,
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return SaveStatus::Replace;
        }
        temporary.Keep();
        return SaveStatus::Saved;
    }
    return SaveStatus::WriteFile;
}

}  // namespace vorik::transg32
