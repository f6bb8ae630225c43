// The folders under src/ are layers: the frame and the application sit on top, and nothing below
// them reaches up. This test reads the sources' #include lines and fails on one that does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The project headers a source text includes ("frame/frame_logic.h"), in order; system headers
// and commented-out lines are left out.
std::vector<std::string> ProjectIncludes(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        size_t open = line.find('"', i + 7);
        if (open == std::string::npos) continue;
        size_t close = line.find('"', open + 1);
        if (close == std::string::npos) continue;
        found.push_back(line.substr(open + 1, close - open - 1));
    }
    return found;
}

TEST(LayersSource, FindsProjectIncludes) {
    struct Case {
        const char* text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"#include \"frame/frame_logic.h\"\n", {"frame/frame_logic.h"}},
        {"  #  include \"common/geometry.h\"\r\n#include <windows.h>\n", {"common/geometry.h"}},
        {"// #include \"frame/frame_win.h\"\nint x;\n", {}},
        {"#include <frame/x.h>\n#pragma once\n", {}},
        {"#include \"a.h\"\n#include \"app/app_win.h\"\n", {"a.h", "app/app_win.h"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectIncludes(c.text), c.want) << c.text;
}

TEST(LayersSource, LowerFoldersIncludeNothingFromAbove) {
    struct Rule {
        const char* folder;
        std::vector<std::string> above;  // folders it must not include from
    };
    const fs::path root = VORIK_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root)) << root;
    const std::vector<std::string> top = {"app/", "frame/"};
    const std::vector<std::string> parts = {"app/", "frame/", "capture/", "settings/", "windows/"};
    // filewrite: TransG32.dll links it too, so it takes nothing from any other folder, the
    // bottom layers included.
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "filewrite") others.push_back(name + "/");
    }
    EXPECT_GT(others.size(), parts.size()) << "the source folders look incomplete: " << root;
    const Rule rules[] = {
        {"capture", top},  {"settings", top}, {"windows", top},
        {"common", parts}, {"win", parts},    {"filewrite", others},
    };
    std::vector<std::string> wrong;
    int files = 0;
    for (const Rule& rule : rules) {
        ASSERT_TRUE(fs::is_directory(root / rule.folder)) << rule.folder;
        for (const auto& entry : fs::recursive_directory_iterator(root / rule.folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& include : ProjectIncludes(text.str())) {
                for (const std::string& folder : rule.above) {
                    if (include.rfind(folder, 0) == 0) {
                        wrong.push_back(entry.path().lexically_relative(root).generic_string() +
                                        " includes " + include);
                    }
                }
            }
        }
    }
    EXPECT_GT(files, 30) << "the source folders look incomplete: " << root;
    std::ostringstream list;
    for (const std::string& s : wrong)
        list << "\n  " << s;
    EXPECT_TRUE(wrong.empty()) << "includes across the layers:" << list.str();
}

}  // namespace
