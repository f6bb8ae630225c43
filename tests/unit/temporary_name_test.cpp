#include "filewrite/temporary_name.h"

#include <gtest/gtest.h>

namespace vorik {
namespace {

TEST(TemporaryName, StaysInTheTargetsFolder) {
    struct Case {
        const wchar_t* path;
        const wchar_t* temporary;
    } cases[] = {
        {L"C:\\vorik\\保存 テスト\\画像 1.png", L"C:\\vorik\\保存 テスト\\~tg42-7.tmp"},
        {L"C:/shots/a.jpg", L"C:/shots/~tg42-7.tmp"},
        {L"C:\\a.png", L"C:\\~tg42-7.tmp"},
        {L"\\\\server\\share\\a.png", L"\\\\server\\share\\~tg42-7.tmp"},
        {L"C:a.png", L"C:~tg42-7.tmp"},  // the drive's current folder
        {L"a.png", L"~tg42-7.tmp"},      // the current folder
        {L"C:\\some folder\\", L"C:\\some folder\\~tg42-7.tmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TemporaryPathBeside(c.path, L"~tg", 42, 7), c.temporary);
    }
    EXPECT_NE(TemporaryPathBeside(L"C:\\a.png", L"~tg", 42, 7),
              TemporaryPathBeside(L"C:\\a.png", L"~tg", 42, 8));
    EXPECT_NE(TemporaryPathBeside(L"C:\\a.png", L"~tg", 42, 7),
              TemporaryPathBeside(L"C:\\a.png", L"~tg", 43, 7));
    // Each writer names its own: the program's leftovers are told from the DLL's.
    EXPECT_EQ(TemporaryPathBeside(L"C:\\vorik\\a.bmp", L"~vk", 42, 7), L"C:\\vorik\\~vk42-7.tmp");
}

}  // namespace
}  // namespace vorik
