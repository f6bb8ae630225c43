// Every GDI object and device context the programs make must come from an owner header, so the
// owners' live count (read by the end-to-end leak test) really covers every handle. This test
// reads the sources and fails on a creation call anywhere else, and on a release call (of any
// kind of handle) outside the owners: cleanup written by hand is the one an early return skips.
//
// What it cannot see: handles the system makes on the program's behalf inside other calls
// (clipboard conversions, DrawIconEx, common controls), and calls reached through a function
// pointer or a macro of another name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Calls that make a GDI object or a device context the caller must release. The system's shared
// cursors and icons (LoadCursor, LoadIcon) are not among them: they are never destroyed.
const std::set<std::string>& CreationCalls() {
    // clang-format off
    static const std::set<std::string> names = {
        // device contexts
        "CreateCompatibleDC", "CreateDC", "CreateIC", "GetDC", "GetDCEx", "GetWindowDC",
        "BeginPaint",
        // bitmaps
        "CreateBitmap", "CreateBitmapIndirect", "CreateCompatibleBitmap", "CreateDIBitmap",
        "CreateDIBSection", "CreateDiscardableBitmap", "LoadBitmap", "LoadImage", "CopyImage",
        "GetIconInfo", "GetIconInfoEx",
        // brushes and pens
        "CreateSolidBrush", "CreateHatchBrush", "CreatePatternBrush", "CreateBrushIndirect",
        "CreateDIBPatternBrush", "CreateDIBPatternBrushPt", "CreatePen", "CreatePenIndirect",
        "ExtCreatePen",
        // fonts
        "CreateFont", "CreateFontIndirect", "CreateFontIndirectEx",
        // regions
        "CreateRectRgn", "CreateRectRgnIndirect", "CreateRoundRectRgn", "CreateEllipticRgn",
        "CreateEllipticRgnIndirect", "CreatePolygonRgn", "CreatePolyPolygonRgn",
        "ExtCreateRegion", "PathToRegion",
        // palettes and metafiles
        "CreatePalette", "CreateHalftonePalette", "CreateEnhMetaFile", "CreateMetaFile",
    };
    // clang-format on
    return names;
}

// The owner headers: the only files allowed to make such handles.
const std::vector<std::string> kOwnerHeaders = {"win/gdi.h", "transg32/gdi_owner.h"};

// Calls that release a handle, of every kind the programs hold, and the owners that make them.
const std::set<std::string>& ReleaseCalls() {
    static const std::set<std::string> names = {
        "DeleteObject", "DeleteDC",   "ReleaseDC", "EndPaint",    "CloseHandle",  "FindClose",
        "FreeLibrary",  "GlobalFree", "LocalFree", "RegCloseKey", "ClosePrinter",
    };
    return names;
}
const std::vector<std::string> kReleaseOwners = {"win/gdi.h", "win/handle.h",
                                                 "transg32/gdi_owner.h", "filewrite/file_handle.h"};

struct Finding {
    std::string name;
    int line;
    bool operator==(const Finding& o) const { return name == o.name && line == o.line; }
};

void PrintTo(const Finding& f, std::ostream* os) {
    *os << f.name << " on line " << f.line;
}

bool IdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The calls of those names in C++ source text, comments and string literals left out. A name
// counts with or without its A or W suffix, when a '(' follows it.
std::vector<Finding> FindCalls(const std::string& text, const std::set<std::string>& names) {
    std::vector<Finding> found;
    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    auto skipTo = [&](size_t end) {  // counts the lines skipped over
        for (; i < end && i < n; ++i)
            if (text[i] == '\n') ++line;
    };
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line, ++i;
        } else if (text.compare(i, 2, "//") == 0) {
            size_t end = text.find('\n', i);
            skipTo(end == std::string::npos ? n : end);
        } else if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            skipTo(end == std::string::npos ? n : end + 2);
        } else if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < n && text[j] != c && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            skipTo(j + 1);
        } else if (IdentifierChar(c) && (i == 0 || !IdentifierChar(text[i - 1]))) {
            size_t j = i;
            while (j < n && IdentifierChar(text[j]))
                ++j;
            std::string name = text.substr(i, j - i);
            size_t k = j;
            while (k < n && (text[k] == ' ' || text[k] == '\t'))
                ++k;
            if (k < n && text[k] == '(') {
                std::string base = name;
                if (!names.count(base) && (base.back() == 'A' || base.back() == 'W'))
                    base.pop_back();
                if (names.count(base)) found.push_back({name, line});
            }
            i = j;
        } else {
            ++i;
        }
    }
    return found;
}

std::vector<Finding> FindCreationCalls(const std::string& text) {
    return FindCalls(text, CreationCalls());
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GdiOwnersSource, FindsCreationCallsInCodeOnly) {
    struct Case {
        const char* text;
        std::vector<Finding> want;
    };
    const Case cases[] = {
        {"Pen p(CreatePen(PS_SOLID, 1, 0));", {{"CreatePen", 1}}},
        {"HDC dc = ::GetDC(nullptr);", {{"GetDC", 1}}},
        {"int a;\nauto f = CreateFontW (-12, 0);", {{"CreateFontW", 2}}},
        {"/* CreateSolidBrush(\n 1) */\nx = CreateRectRgn(0, 0, 1, 1);", {{"CreateRectRgn", 3}}},
        {"HDC p = CreateDCW(L\"WINSPOOL\", name, nullptr, nullptr);", {{"CreateDCW", 1}}},
        {"GetIconInfo(cursor, &info); CreateCompatibleDC(dc);",
         {{"GetIconInfo", 1}, {"CreateCompatibleDC", 1}}},
        // Not calls, or not creation: comments, strings, other names, taking the address.
        {"// CreatePen(PS_SOLID, 1, 0)", {}},
        {"const char* s = \"CreateSolidBrush(\\\"x\\\")\";", {}},
        {"Brush b = MakeSolidBrush(c); MyCreatePen(1);", {}},
        {"SetCursor(LoadCursorW(nullptr, IDC_ARROW));", {}},
        {"auto fn = &CreatePen;", {}},
        {"ReleaseDC(h, dc); DeleteObject(b); SelectObject(dc, o);", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindCreationCalls(c.text), c.want) << c.text;
}

// The calls of those names in every source file other than the owners, as "file:line name".
std::string CallsOutside(const std::set<std::string>& names,
                         const std::vector<std::string>& owners) {
    const fs::path root = VORIK_SOURCE_DIR;
    EXPECT_TRUE(fs::is_directory(root)) << root;
    int files = 0;
    std::vector<std::string> outside;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        const std::vector<Finding> found = FindCalls(ReadFile(entry.path()), names);
        const bool owner = std::find(owners.begin(), owners.end(), relative) != owners.end();
        if (owner) {
            // The scan sees real code: the owners' own calls are found.
            EXPECT_FALSE(found.empty()) << relative << " has no call the scan can see";
            continue;
        }
        for (const Finding& f : found)
            outside.push_back(relative + ":" + std::to_string(f.line) + " " + f.name);
    }
    EXPECT_GT(files, 40) << "the source folder looks incomplete: " << root;
    std::ostringstream list;
    for (const std::string& s : outside)
        list << "\n  " << s;
    return list.str();
}

TEST(GdiOwnersSource, NoHandleIsMadeOutsideTheOwnerHeaders) {
    const std::string outside = CallsOutside(CreationCalls(), kOwnerHeaders);
    EXPECT_TRUE(outside.empty()) << "GDI handles made outside the owner headers "
                                 << "(add an owner or a maker to src/win/gdi.h):" << outside;
}

TEST(GdiOwnersSource, NoHandleIsReleasedOutsideTheOwnerHeaders) {
    EXPECT_EQ(FindCalls("if (dib) GlobalFree(dib);\nFreeLibrary (dll);", ReleaseCalls()),
              (std::vector<Finding>{{"GlobalFree", 1}, {"FreeLibrary", 2}}));
    EXPECT_TRUE(FindCalls("(void)file.Close(); // CloseHandle(h)", ReleaseCalls()).empty());
    const std::string outside = CallsOutside(ReleaseCalls(), kReleaseOwners);
    EXPECT_TRUE(outside.empty()) << "handles released by hand (give them an owner in "
                                 << "src/win/handle.h or src/win/gdi.h):" << outside;
}

}  // namespace
