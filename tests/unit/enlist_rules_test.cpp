#include "enlist/enlist_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tlenlist {
namespace {

TEST(EnlistRules, ArgumentTextIsWhatFollowsTheProgramName) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* args;
    } cases[] = {
        {L"tlenlist.exe", L""},
        {L"tlenlist.exe   ", L""},
        {L"C:\\vorik\\tlenlist.exe C:\\a.dll", L"C:\\a.dll"},
        {L"tlenlist.exe \t C:\\a b\\c.dll", L"C:\\a b\\c.dll"},
        {L"\"C:\\my tools\\tlenlist.exe\" C:\\a.dll", L"C:\\a.dll"},
        {L"\"C:\\my tools\\tlenlist.exe\"", L""},
        {L"tlenlist.exe \"C:\\a b\\c.dll\"", L"\"C:\\a b\\c.dll\""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArgumentText(c.commandLine), c.args) << c.commandLine;
}

TEST(EnlistRules, StripQuotesRemovesEveryDoubleQuote) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"\"C:\\a b\\c.dll\"", L"C:\\a b\\c.dll"},
        {L"C:\\\"a\"\\c.dll", L"C:\\a\\c.dll"},
        {L"\"\"", L""},
        {L"C:\\plain.ocx", L"C:\\plain.ocx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripQuotes(c.in), c.out) << c.in;
}

TEST(EnlistRules, OnlyDllAndOcxEndingsAreRegistered) {
    struct Case {
        const wchar_t* path;
        bool registrable;
    } cases[] = {
        {L"C:\\a.dll", true},      {L"C:\\A.DLL", true},    {L"C:\\a.Ocx", true},
        {L"C:\\a.OCX", true},      {L".dll", true},         {L"C:\\a.exe", false},
        {L"C:\\a.dll.txt", false}, {L"C:\\adll", false},    {L"dll", false},
        {L"C:\\a.dl", false},      {L"C:\\a.dll ", false},  {L"", false},
        {L"C:\\a,dll", false},     {L"C:\\a.ocx\\", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRegistrable(c.path), c.registrable) << c.path;
}

TEST(EnlistRules, WildcardsAreFound) {
    EXPECT_TRUE(HasWildcards(L"C:\\*.dll"));
    EXPECT_TRUE(HasWildcards(L"C:\\a?.dll"));
    EXPECT_FALSE(HasWildcards(L"C:\\a b\\c.dll"));
}

TEST(EnlistRules, RegistrationCommandQuotesToolAndPath) {
    const wchar_t* tool = L"C:\\windows\\system32\\regsvr32.exe";
    EXPECT_EQ(RegistrationCommand(tool, L"C:\\a b\\c.dll", true),
              L"\"C:\\windows\\system32\\regsvr32.exe\" /s \"C:\\a b\\c.dll\"");
    EXPECT_EQ(RegistrationCommand(tool, L"C:\\a b\\c.dll", false),
              L"\"C:\\windows\\system32\\regsvr32.exe\" \"C:\\a b\\c.dll\"");
}

TEST(EnlistRules, StoredCountIsTheWholeDword) {
    struct Case {
        bool isDword;
        uint8_t bytes[5];
        size_t size;
        std::optional<uint32_t> count;
    } cases[] = {
        {true, {5, 0, 0, 0}, 4, 5u},
        {true, {0x2C, 1, 0, 0}, 4, 300u},  // low byte below 128 but not the count
        {true, {0x80, 0, 0, 0}, 4, 128u},
        {true, {0, 1, 0, 0}, 4, 256u},  // low byte 0
        {true, {0xFF, 0xFF, 0xFF, 0xFF}, 4, 0xFFFFFFFFu},
        {true, {0, 0, 0, 0}, 4, 0u},
        {false, {5, 0, 0, 0}, 4, std::nullopt},  // not a REG_DWORD
        {true, {5, 0, 0, 0, 0}, 5, std::nullopt},
        {true, {5, 0}, 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredCount(c.isDword, c.bytes, c.size), c.count) << int{c.bytes[0]};
}

TEST(EnlistRules, NextCountIsOneMoreThanAtLeastOne) {
    struct Case {
        std::optional<uint32_t> stored;
        uint32_t next;
    } cases[] = {
        {std::nullopt, 2},
        {0u, 2},
        {1u, 2},
        {5u, 6},
        {127u, 128},
        {128u, 129},
        {255u, 256},
        {256u, 257},
        {300u, 301},
        {512u, 513},
        {0x7FFFFFFEu, 0x7FFFFFFFu},
        {0x7FFFFFFFu, 0x7FFFFFFFu},  // held, not wrapped
        {0x80000000u, 2},            // below 1 as a signed count
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextCount(c.stored), c.next) << c.stored.value_or(0);
}

// A file start with the image header at `at` naming `machine`.
std::vector<uint8_t> ImageStart(size_t at, uint16_t machine, size_t size = 512) {
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = 'M';
    bytes[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        bytes[0x3C + i] = static_cast<uint8_t>(at >> (8 * i));
    if (at + 6 <= size) {
        bytes[at] = 'P';
        bytes[at + 1] = 'E';
        bytes[at + 4] = static_cast<uint8_t>(machine);
        bytes[at + 5] = static_cast<uint8_t>(machine >> 8);
    }
    return bytes;
}

TEST(EnlistRules, ImageKindComesFromTheMachineField) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageKind kind;
    };
    std::vector<uint8_t> noSignature = ImageStart(0x80, 0x014C);
    noSignature[0x81] = 'X';
    std::vector<uint8_t> noMz = ImageStart(0x80, 0x014C);
    noMz[0] = 'Z';
    std::vector<uint8_t> cutShort = ImageStart(0x80, 0x014C);
    cutShort.resize(0x3F);  // ends inside the offset field
    const Case cases[] = {
        {"x86", ImageStart(0x80, 0x014C), ImageKind::Image32},
        {"x64", ImageStart(0x80, 0x8664), ImageKind::Image64},
        {"ARM64", ImageStart(0xF8, 0xAA64), ImageKind::Image64},
        {"other machine", ImageStart(0x80, 0x01C4), ImageKind::Other},
        {"no PE signature", noSignature, ImageKind::Other},
        {"no MZ", noMz, ImageKind::Other},
        {"header just fits", ImageStart(506, 0x014C), ImageKind::Image32},
        {"header past what was read", ImageStart(507, 0x014C), ImageKind::Other},
        {"offset far beyond", ImageStart(0xFFFFFFF0u, 0x014C), ImageKind::Other},
        {"too short for the offset", cutShort, ImageKind::Other},
        {"empty", {}, ImageKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageKindOf(c.bytes.data(), c.bytes.size()), c.kind) << c.what;
    EXPECT_EQ(ImageKindOf(nullptr, 0), ImageKind::Other);
}

TEST(EnlistRules, OnlyThirtyTwoBitImagesAreCountedInTheThirtyTwoBitView) {
    EXPECT_EQ(CountView(ImageKind::Image32), RegistryView::Bits32);
    EXPECT_EQ(CountView(ImageKind::Image64), RegistryView::Bits64);
    EXPECT_EQ(CountView(ImageKind::Other), RegistryView::Bits64);
}

TEST(EnlistRules, WriteFailureTextNamesThePathAndTheReason) {
    EXPECT_EQ(WriteFailureText(L"C:\\a b\\c.dll", L"アクセスが拒否されました。"),
              L"C:\\a b\\c.dll "
              L"の使用数をレジストリに書き込めませんでした。\n\nアクセスが拒否されました。");
    EXPECT_EQ(WriteFailureText(L"x.dll", L""),
              L"x.dll の使用数をレジストリに書き込めませんでした。");
}

}  // namespace
}  // namespace tlenlist
