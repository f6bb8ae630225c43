#include "capture/file_names.h"

#include <cwchar>

namespace vorik {
namespace {

std::wstring Digits(int value, int width) {
    std::wstring text = std::to_wstring(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), L'0');
    return text;
}

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

}  // namespace

std::wstring ExtensionOfFormat(ImageFormat format) {
    return kFormatExtensions[static_cast<size_t>(format)];
}

std::optional<ImageFormat> FormatOfFilter(int filterIndex) {
    if (filterIndex < 1 || filterIndex > static_cast<int>(kFormatCount)) return std::nullopt;
    return static_cast<ImageFormat>(filterIndex - 1);
}

std::wstring WithFilterExtension(const std::wstring& name, int filterIndex) {
    const std::optional<ImageFormat> format = FormatOfFilter(filterIndex);
    if (!format) return name;
    std::wstring ext = ExtensionOfFormat(*format);
    std::wstring tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    if (tail == ext || tail == Upper(ext)) return name;
    return name + ext;
}

std::wstring NextLogFileName(const std::wstring& prefix, const std::wstring& ext, bool byDate,
                             const LocalTime& now,
                             const std::function<bool(const std::wstring&)>& fileExists) {
    if (byDate) {
        std::wstring stem = prefix + Digits(now.year % 100, 2) + Digits(now.month, 2) +
                            Digits(now.day, 2) + L"_" + Digits(now.hour, 2) +
                            Digits(now.minute, 2) + Digits(now.second, 2);
        std::wstring name = stem + ext;
        for (int n = 2; fileExists(name); ++n)
            name = stem + L"_" + std::to_wstring(n) + ext;
        return name;
    }
    // The sequence goes on after the highest number present; gaps below it stay.
    for (int n = 999; n >= 0; --n) {
        if (!fileExists(prefix + Digits(n, 3) + ext)) continue;
        return n == 999 ? L"" : prefix + Digits(n + 1, 3) + ext;
    }
    return prefix + L"000" + ext;
}

std::wstring LogStartMessage(const std::wstring& logFolder, const std::wstring& ext) {
    return L"ログモードを開始します\r\n"
           L"\r\n"
           L"以降、[C]キーを押す度に、" +
           logFolder +
           L" フォルダにキャプチャが保存されます\r\n"
           L"(" +
           ext +
           L"形式)※形式は設定ウィンドウ([O]キー)で変更できます\r\n"
           L"もう一度[L]キーを押すとログモードは解除されます";
}

}  // namespace vorik
