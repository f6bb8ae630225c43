#include <windows.h>

#include "settings/settings_file_win.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "win/files.h"

namespace vorik {
namespace {

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (Valid()) CloseHandle(handle_);
    }
    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

std::wstring FromAnsi(std::string_view bytes) {
    if (bytes.empty()) return {};
    int size = static_cast<int>(bytes.size());
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

std::vector<char> ToAnsi(std::wstring_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::vector<char> bytes(length);
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

}  // namespace

bool SaveSettingsFile(const std::wstring& path, const SettingsData& data) {
    std::wstring text;
    for (const std::wstring& line : WriteSettingsLines(data))
        text += line + L"\r\n";
    return WriteFileReplacing(path, ToAnsi(text));
}

bool LoadSettingsFile(const std::wstring& path, SettingsData& data) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    // Only the lines that are read are needed, so a huge file is not read to its end.
    std::string bytes;
    size_t breaks = 0;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while (breaks < kSettingsLinesRead) {
        ok = ReadFile(file.Get(), buffer, sizeof(buffer), &got, nullptr) != FALSE;
        if (!ok || got == 0) break;
        bytes.append(buffer, got);
        breaks += std::count(buffer, buffer + got, '\n');
    }
    // Each line stands on its own, so what was read before a failure still counts.
    std::vector<std::wstring> lines;
    for (const std::string& line : SplitSettingsText(bytes))
        lines.push_back(FromAnsi(line));
    ReadSettingsLines(lines, data);
    return ok;
}

}  // namespace vorik
