#include "enlist/enlist_rules.h"

#include <limits>

#include "common/quote_argument.h"

namespace tlenlist {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

wchar_t LowerAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

}  // namespace

std::wstring ArgumentText(std::wstring_view commandLine) {
    size_t i = 0;
    // The program name ends at its closing quote, or else at the first blank.
    if (!commandLine.empty() && commandLine[0] == L'"') {
        size_t close = commandLine.find(L'"', 1);
        i = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && !IsBlank(commandLine[i]))
            ++i;
    }
    while (i < commandLine.size() && IsBlank(commandLine[i]))
        ++i;
    return std::wstring(commandLine.substr(i));
}

std::wstring StripQuotes(std::wstring_view path) {
    std::wstring out;
    for (wchar_t c : path)
        if (c != L'"') out += c;
    return out;
}

bool HasWildcards(std::wstring_view path) {
    return path.find_first_of(L"*?") != std::wstring_view::npos;
}

bool IsRegistrable(std::wstring_view path) {
    if (path.size() < 4) return false;
    std::wstring ending;
    for (wchar_t c : path.substr(path.size() - 4))
        ending += LowerAscii(c);
    return ending == L".dll" || ending == L".ocx";
}

std::wstring RegistrationCommand(std::wstring_view toolPath, std::wstring_view path, bool silent) {
    std::wstring command = vorik::QuoteArgument(toolPath);
    if (silent) command += L" /s";
    command += L' ';
    command += vorik::QuoteArgument(path);
    return command;
}

std::optional<uint32_t> StoredCount(bool isDword, const uint8_t* data, size_t size) {
    if (!isDword || size != 4 || data == nullptr) return std::nullopt;
    return uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
           uint32_t{data[3]} << 24;
}

uint32_t NextCount(std::optional<uint32_t> stored) {
    // The count is a signed 32-bit number: a value beyond its range counts as below 1, and the
    // largest one stays where it is rather than wrapping.
    constexpr uint32_t kMax = std::numeric_limits<int32_t>::max();
    uint32_t current = stored.value_or(0);
    if (current < 1 || current > kMax) current = 1;
    return current == kMax ? kMax : current + 1;
}

namespace {

uint32_t Read16(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}

uint32_t Read32(const uint8_t* p) {
    return Read16(p) | Read16(p + 2) << 16;
}

}  // namespace

ImageKind ImageKindOf(const uint8_t* data, size_t size) {
    constexpr size_t kNewHeaderOffset = 0x3C;
    if (data == nullptr || size < kNewHeaderOffset + 4 || data[0] != 'M' || data[1] != 'Z')
        return ImageKind::Other;
    const size_t header = Read32(data + kNewHeaderOffset);
    // The signature and the machine field must both lie inside what was read.
    if (header > size || size - header < 6) return ImageKind::Other;
    const uint8_t* pe = data + header;
    if (pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0) return ImageKind::Other;
    switch (Read16(pe + 4)) {
        case 0x014C:  // x86
            return ImageKind::Image32;
        case 0x8664:  // x64
        case 0xAA64:  // ARM64
            return ImageKind::Image64;
        default: return ImageKind::Other;
    }
}

RegistryView CountView(ImageKind kind) {
    return kind == ImageKind::Image32 ? RegistryView::Bits32 : RegistryView::Bits64;
}

std::wstring WriteFailureText(std::wstring_view path, std::wstring_view reason) {
    std::wstring text(path);
    text += L" の使用数をレジストリに書き込めませんでした。";
    if (!reason.empty()) {
        text += L"\n\n";
        text += reason;
    }
    return text;
}

}  // namespace tlenlist
