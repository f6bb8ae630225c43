// The rules of tlenlist that are text and numbers: which path, which files, which command line,
// which count. No windows.h, so they are tested natively.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tlenlist {

// The text after the program's own name in a process command line, leading blanks dropped.
std::wstring ArgumentText(std::wstring_view commandLine);

// The path with every double quote removed, so a quoted path names the same file.
std::wstring StripQuotes(std::wstring_view path);

// A wildcard would let the file search match some other file than the one named.
bool HasWildcards(std::wstring_view path);

// Ends in ".dll" or ".ocx", in any case.
bool IsRegistrable(std::wstring_view path);

// The registration tool's command line; silent adds "/s".
std::wstring RegistrationCommand(std::wstring_view toolPath, std::wstring_view path, bool silent);

// The count a registry value holds: only a 4-byte REG_DWORD (little-endian) counts as one.
std::optional<uint32_t> StoredCount(bool isDword, const uint8_t* data, size_t size);

// The count to write: one more than the stored count, which counts as at least 1.
uint32_t NextCount(std::optional<uint32_t> stored);

// What the start of a file says it is: a program image for 32-bit x86, one for a 64-bit machine,
// or anything else (a type library, a data file, a truncated or foreign header).
enum class ImageKind { Other, Image32, Image64 };
ImageKind ImageKindOf(const uint8_t* data, size_t size);

// 64-bit Windows keeps one shared-use list per registry view, and installers look for a file in
// the view of its own bitness: 32-bit images are counted in the 32-bit view, everything else in
// the 64-bit one.
enum class RegistryView { Bits32, Bits64 };
RegistryView CountView(ImageKind kind);

// What the user is told when the count could not be written; the system's reason follows it.
std::wstring WriteFailureText(std::wstring_view path, std::wstring_view reason);

}  // namespace tlenlist
