#include "settings/folders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vorik {
namespace {

TEST(Folders, SettingsFolderTakesTheProgramFolderName) {
    const std::wstring appData = L"C:\\Users\\u\\AppData\\Roaming";
    EXPECT_EQ(SettingsFolderFor(appData, L"C:\\Tools\\Capture"), appData + L"\\Capture");
    EXPECT_EQ(SettingsFolderFor(appData, L"D:\\Capture"), appData + L"\\Capture");
    EXPECT_EQ(SettingsFolderFor(appData, L"D:\\"), appData + L"\\");  // a drive root
    EXPECT_EQ(SettingsFolderFor(appData + std::wstring(L"\0junk", 5), L"C:\\X"), appData + L"\\X");
    EXPECT_EQ(SettingsFolderFor(L"", L"C:\\Tools\\Capture"), L"\\Capture");
    EXPECT_EQ(SettingsFilePathFor(appData + L"\\Capture"), appData + L"\\Capture\\Vorik7.ini");
}

class LogBase : public ::testing::Test {
  protected:
    std::wstring Resolve(const std::wstring& programFolder) {
        FolderQueries fs;
        fs.fileExists = [this](const std::wstring& p) { return lines.count(p) > 0; };
        fs.pathExists = [this](const std::wstring& p) { return paths.count(p) > 0; };
        fs.firstLine = [this](const std::wstring& p) -> std::optional<std::wstring> {
            auto it = lines.find(p);
            if (it == lines.end() || it->second == L"<unreadable>") return std::nullopt;
            return it->second;
        };
        return LogBaseFolderFor(programFolder, fs);
    }
    std::map<std::wstring, std::wstring> lines;  // tlpath.txt files and their first lines
    std::set<std::wstring> paths;                // folders and files that exist
};

TEST_F(LogBase, Resolution) {
    EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"C:\\");  // no tlpath.txt anywhere

    paths = {L"D:\\Shots\\", L"D:\\Shots", L"E:\\root\\", L"D:\\file.txt"};
    lines = {{L"C:\\Tools\\Capture\\tlpath.txt", L"D:\\Shots\\"}};
    EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"D:\\Shots\\");
    lines = {{L"C:\\Tools\\Capture\\tlpath.txt", L"D:\\Shots"}};
    EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"D:\\Shots");  // used exactly as written
    lines = {{L"C:\\Tools\\Capture\\tlpath.txt", L"D:\\file.txt"}};
    EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"D:\\file.txt");  // a file passes the test

    // Beside the program wins even when it names nothing; the root's file is not consulted.
    for (const wchar_t* line : {L"D:\\Missing\\", L"", L"<unreadable>"}) {
        lines = {{L"C:\\Tools\\Capture\\tlpath.txt", line}, {L"C:\\tlpath.txt", L"E:\\root\\"}};
        EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"C:\\") << line;
    }
    lines = {{L"C:\\tlpath.txt", L"E:\\root\\"}};
    EXPECT_EQ(Resolve(L"C:\\Tools\\Capture"), L"E:\\root\\");  // the drive root's file

    lines = {};
    EXPECT_EQ(Resolve(L"\\\\server\\share\\vorik"), L"\\\\s");  // a network share
    lines = {{L"D:\\\\tlpath.txt", L"E:\\root\\"}};             // program in a drive root
    EXPECT_EQ(Resolve(L"D:\\"), L"E:\\root\\");
    EXPECT_EQ(LogFolderOf(L"C:\\"), L"C:\\Vorik_Data");
    EXPECT_EQ(LogFolderOf(L"D:\\Shots"), L"D:\\ShotsVorik_Data");
}

}  // namespace
}  // namespace vorik
