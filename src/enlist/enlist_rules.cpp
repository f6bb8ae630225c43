#include "enlist/enlist_rules.h"

#include <limits>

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

std::wstring QuoteArgument(std::wstring_view argument) {
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count as escapes only before a quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');  // they stand before the closing quote
    out += L'"';
    return out;
}

std::wstring RegistrationCommand(std::wstring_view toolPath, std::wstring_view path, bool silent) {
    std::wstring command = QuoteArgument(toolPath);
    if (silent) command += L" /s";
    command += L' ';
    command += QuoteArgument(path);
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

}  // namespace tlenlist
