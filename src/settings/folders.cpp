#include "settings/folders.h"

namespace vorik {

std::wstring SettingsFolderFor(const std::wstring& appData, const std::wstring& programFolder) {
    std::wstring base = appData.substr(0, appData.find(L'\0'));
    size_t slash = programFolder.rfind(L'\\');
    std::wstring name = slash == std::wstring::npos ? L"" : programFolder.substr(slash);
    return base + name;
}

std::wstring SettingsFilePathFor(const std::wstring& settingsFolder) {
    return settingsFolder + L"\\Vorik7.ini";
}

std::wstring LogBaseFolderFor(const std::wstring& programFolder, const FolderQueries& fs) {
    std::wstring root = programFolder.substr(0, 3);
    std::wstring candidate = programFolder + L"\\tlpath.txt";
    if (!fs.fileExists(candidate)) {
        candidate = root + L"tlpath.txt";
        if (!fs.fileExists(candidate)) return root;
    }
    // The line is used exactly as written; one that names nothing falls back to the root.
    std::wstring named = fs.firstLine(candidate).value_or(L"");
    if (named.empty() || !fs.pathExists(named)) return root;
    return named;
}

}  // namespace vorik
