// The version header's numbers and its text must tell the same version: the resources take the
// text, the version box and the settings file's first line are made from the numbers.
#include <gtest/gtest.h>

#include <string>

#include "settings/settings_file.h"
#include "version.h"

namespace vorik {
namespace {

std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

TEST(Version, NumbersAndTextAgreeInTheVersionBoxAndTheSettingsFile) {
    const std::wstring text = Widen(VORIK_VERSION_TEXT);
    EXPECT_EQ(VersionText(VORIK_VERSION_MAJOR, VORIK_VERSION_MINOR), L"Ver." + text);
    EXPECT_EQ(VersionLine(VORIK_VERSION_MAJOR, VORIK_VERSION_MINOR, 0), text + L".0000");
}

}  // namespace
}  // namespace vorik
