#include <windows.h>

#include "win/files.h"

#include "common/text_lines.h"
#include "filewrite/file_replace.h"
#include "win/text.h"
#include "win/handle.h"

namespace vorik {
namespace {

// The attributes of exactly that name: a trailing separator still finds a folder, and wildcard
// characters are not patterns.
std::optional<DWORD> FoundAttributes(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

bool Ordinary(DWORD attributes) {
    return (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
}

std::optional<std::string> ReadFirstLineBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return std::nullopt;
    std::string line;
    char buffer[512];
    DWORD read = 0;
    while (ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        std::string_view chunk(buffer, read);
        std::string_view upToBreak = FirstLineBytes(chunk);
        line += upToBreak;
        if (upToBreak.size() < chunk.size()) break;
    }
    return line;
}

}  // namespace

bool FileExists(const std::wstring& path) {
    auto attributes = FoundAttributes(path);
    return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY) && Ordinary(*attributes);
}

bool NameTaken(const std::wstring& path) {
    return FoundAttributes(path).has_value();
}

bool FileNameTaken(const std::wstring& path) {
    auto attributes = FoundAttributes(path);
    return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PathExists(const std::wstring& path) {
    auto attributes = FoundAttributes(path);
    if (!attributes) return false;
    return (*attributes & FILE_ATTRIBUTE_DIRECTORY) || Ordinary(*attributes);
}

bool CreateOneFolder(const std::wstring& path) {
    return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}

std::optional<std::wstring> ReadFirstLineAnsi(const std::wstring& path) {
    std::optional<std::string> line = ReadFirstLineBytes(path);
    if (!line) return std::nullopt;
    return AnsiToWide(*line);
}

std::optional<std::wstring> ReadFirstLineUtf8OrAnsi(const std::wstring& path) {
    std::optional<std::string> line = ReadFirstLineBytes(path);
    if (!line) return std::nullopt;
    return FirstLineUtf8OrAnsi(*line, AnsiToWide);
}

bool WriteFileReplacing(const std::wstring& path, const std::vector<char>& bytes) {
    // "~vk": the program's temporary files are told from the image writer's.
    return PutFileInPlace(path.c_str(), bytes.data(), bytes.size(), L"~vk") ==
           ReplaceResult::Replaced;
}

}  // namespace vorik
