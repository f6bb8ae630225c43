// The program's version, shared by the resource script and the version box.
#pragma once

#define VORIK_VERSION_MAJOR 8
#define VORIK_VERSION_MINOR 0
#define VORIK_VERSION_TEXT "8.00"
#define VORIK_PRODUCT_NAME "Vorik"

#ifndef RC_INVOKED
#include <string>

namespace vorik {

// "Ver.8.00": the minor number in at least two digits.
inline std::wstring VersionText(int major, int minor) {
    std::wstring minorText = std::to_wstring(minor);
    if (minorText.size() < 2) minorText.insert(0, 2 - minorText.size(), L'0');
    return L"Ver." + std::to_wstring(major) + L"." + minorText;
}

}  // namespace vorik
#endif
