// File-system tests and writes the program needs, with the semantics it relies on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorik {

// An ordinary file of that name: not a folder, not hidden, not a system file.
bool FileExists(const std::wstring& path);
// Anything of that name: a file, hidden and system ones included, or a folder. A name to pass
// over when a free one is sought.
bool NameTaken(const std::wstring& path);
// A file of that name, hidden and system files included: a name that writing to would replace
// what is there.
bool FileNameTaken(const std::wstring& path);
// A folder or an ordinary file of that name.
bool PathExists(const std::wstring& path);
// Creates one folder; its parent must exist.
bool CreateOneFolder(const std::wstring& path);
// The first line of a text file in the system's ANSI code page, up to the first line break.
[[nodiscard]] std::optional<std::wstring> ReadFirstLineAnsi(const std::wstring& path);
// The same, but read as UTF-8 when the line is valid UTF-8 with non-ASCII bytes (as editors save
// by default), a byte-order mark dropped.
[[nodiscard]] std::optional<std::wstring> ReadFirstLineUtf8OrAnsi(const std::wstring& path);
// Writes the bytes to a temporary file beside the path, flushes it and then replaces the path
// with it in one step, so a failed write never leaves a half-written file behind (PutFileInPlace,
// the writer TransG32.dll uses too).
[[nodiscard]] bool WriteFileReplacing(const std::wstring& path, const std::vector<char>& bytes);

}  // namespace vorik
