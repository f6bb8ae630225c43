// The program's folders, worked out once at start: the settings folder and the log base folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vorik {

struct Folders {
    std::wstring settingsFolder;
    std::wstring settingsFilePath;
    std::wstring logBaseFolder;  // ends with a separator when usable: the log folder is appended
};

// The application-data folder (cut at its first NUL) followed by the program folder's own name,
// its last backslash included: C:\Tools\Capture gives <appdata>\Capture.
std::wstring SettingsFolderFor(const std::wstring& appData, const std::wstring& programFolder);
std::wstring SettingsFilePathFor(const std::wstring& settingsFolder);

// What the log base folder's resolution asks of the file system.
struct FolderQueries {
    // An ordinary file (not a folder, not hidden or system) of that name exists.
    std::function<bool(const std::wstring&)> fileExists;
    // A folder or an ordinary file of that name exists.
    std::function<bool(const std::wstring&)> pathExists;
    // The first line of a text file, empty when it cannot be read.
    std::function<std::optional<std::wstring>(const std::wstring&)> firstLine;
};

// "tlpath.txt" beside the program first, then in the root of its drive; its first line names the
// folder when that exists; otherwise the program folder's first three characters (C:\).
std::wstring LogBaseFolderFor(const std::wstring& programFolder, const FolderQueries& fs);

// The log folder: the base with "Vorik_Data" appended directly.
inline std::wstring LogFolderOf(const std::wstring& logBaseFolder) {
    return logBaseFolder + L"Vorik_Data";
}

}  // namespace vorik
