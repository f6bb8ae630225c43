#include "capture/file_names.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

namespace vorik {
namespace {

TEST(FileNames, FilterExtensionRule) {
    struct Case {
        const wchar_t* typed;
        int filter;
        const wchar_t* saved;
    } cases[] = {
        {L"C:\\a\\shot", 1, L"C:\\a\\shot.png"},
        {L"shot.png", 1, L"shot.png"},
        {L"shot.PNG", 1, L"shot.PNG"},
        {L"shot.Png", 1, L"shot.Png.png"},
        {L"shot.jpg", 1, L"shot.jpg.png"},
        {L"a.jpeg", 2, L"a.jpeg.jpg"},
        {L"a.JPG", 2, L"a.JPG"},
        {L"b", 3, L"b.bmp"},
        {L"b.BMP", 3, L"b.BMP"},
        {L"png", 1, L"png.png"},
        {L"無題", 1, L"無題.png"},
        {L"x.png", 4, L"x.png"},  // no such filter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithFilterExtension(c.typed, c.filter), c.saved);
    }
}

class LogNames : public ::testing::Test {
  protected:
    std::wstring Next(const std::wstring& prefix, const std::wstring& ext, bool byDate) {
        return NextLogFileName(prefix, ext, byDate, {2024, 3, 15, 14, 25, 30},
                               [this](const std::wstring& name) { return files.count(name) > 0; });
    }
    std::set<std::wstring> files;
};

TEST_F(LogNames, SequenceContinuesAfterTheHighestNumber) {
    EXPECT_EQ(Next(L"", L".png", false), L"000.png");
    files = {L"000.png", L"001.png"};
    EXPECT_EQ(Next(L"", L".png", false), L"002.png");
    files = {L"cap005.png"};
    EXPECT_EQ(Next(L"cap", L".png", false), L"cap006.png");
    files = {L"cap003.png", L"cap007.jpg", L"cap009.png", L"cap001.png", L"other500.png"};
    files.erase(L"cap009.png");
    EXPECT_EQ(Next(L"cap", L".png", false), L"cap004.png");  // other formats and prefixes: no
    files = {L"cap002.png", L"cap010.png"};
    EXPECT_EQ(Next(L"cap", L".png", false), L"cap011.png");  // gaps below are not filled
    files = {L"cap998.png"};
    EXPECT_EQ(Next(L"cap", L".png", false), L"cap999.png");
    files = {L"cap999.png"};
    EXPECT_EQ(Next(L"cap", L".png", false), L"");  // used up
    EXPECT_EQ(Next(L"cap", L".bmp", false), L"cap000.bmp");
}

TEST_F(LogNames, DateAndTimeNeverOverwrites) {
    EXPECT_EQ(Next(L"cap", L".png", true), L"cap240315_142530.png");
    files = {L"cap240315_142530.png"};
    EXPECT_EQ(Next(L"cap", L".png", true), L"cap240315_142530_2.png");
    files.insert(L"cap240315_142530_2.png");
    EXPECT_EQ(Next(L"cap", L".png", true), L"cap240315_142530_3.png");
    EXPECT_EQ(NextLogFileName(L"", L".jpg", true, {2009, 1, 2, 3, 4, 5},
                              [](const std::wstring&) { return false; }),
              L"090102_030405.jpg");
}

TEST(FileNames, LogStartMessage) {
    EXPECT_EQ(LogStartMessage(L"C:\\Vorik_Data", L".png"),
              L"ログモードを開始します\r\n\r\n"
              L"以降、[C]キーを押す度に、C:\\Vorik_Data フォルダにキャプチャが保存されます\r\n"
              L"(.png形式)※形式は設定ウィンドウ([O]キー)で変更できます\r\n"
              L"もう一度[L]キーを押すとログモードは解除されます");
}

}  // namespace
}  // namespace vorik
