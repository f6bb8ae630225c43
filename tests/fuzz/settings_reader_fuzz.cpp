// Arbitrary file bytes through the line splitter and the settings reader. Whatever the reader
// accepts must be written back in forms it reads again to the same lines.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

namespace {

// Bytes as Latin-1: portable, and every byte value stays one character.
std::vector<std::wstring> WideLines(std::string_view bytes) {
    std::vector<std::wstring> lines;
    for (const std::string& line : vorik::SplitSettingsText(bytes)) {
        std::wstring wide;
        for (char c : line)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
        lines.push_back(wide);
    }
    return lines;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

// Single-precision lines are kept to 7 digits, which a float does not always repeat exactly.
bool CloseSingle(const std::wstring& a, const std::wstring& b) {
    double x = std::wcstod(a.c_str(), nullptr), y = std::wcstod(b.c_str(), nullptr);
    return std::fabs(x - y) <= std::fabs(x) * 2e-6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vorik::SettingsData read;
    read.restoreBounds.width = 1.5f;  // one of each precision and one unset
    read.restoreBounds.height = 2.5;
    vorik::ReadSettingsLines(WideLines(bytes), read);

    std::vector<std::wstring> written = vorik::WriteSettingsLines(read);
    Check(written.size() == vorik::kSettingsLineCount);
    vorik::SettingsData again;
    vorik::ReadSettingsLines(written, again);
    std::vector<std::wstring> rewritten = vorik::WriteSettingsLines(again);
    for (size_t i = 0; i < written.size(); ++i) {
        if (i >= 1 && i <= 4) {
            Check(CloseSingle(written[i], rewritten[i]));
        } else if (i >= 6 && i <= 8 && written[i].empty()) {
            Check(rewritten[i] == L"0");  // an unset bound is read as 0
        } else {
            Check(written[i] == rewritten[i]);
        }
    }
    return 0;
}
