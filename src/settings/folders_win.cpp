#include "settings/folders_win.h"

#include <shlobj.h>

#include "win/files.h"
#include "win/program_folder.h"

namespace vorik {

void ResolveSettingsFolder(HWND owner, Folders& folders) {
    wchar_t appData[MAX_PATH] = L"";
    // Its result is not needed: a failed query leaves the buffer empty.
    SHGetFolderPathW(owner, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    folders.settingsFolder = SettingsFolderFor(appData, ProgramFolder());
    if (!PathExists(folders.settingsFolder)) CreateOneFolder(folders.settingsFolder);
    folders.settingsFilePath = SettingsFilePathFor(folders.settingsFolder);
}

void ResolveLogBaseFolder(Folders& folders) {
    FolderQueries fs{FileExists, PathExists, ReadFirstLineUtf8OrAnsi};
    folders.logBaseFolder = LogBaseFolderFor(ProgramFolder(), fs);
}

}  // namespace vorik
