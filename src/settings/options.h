// The values of the options window's inputs; the frame and the settings file share them.
#pragma once

#include <string>

namespace vorik {

struct Options {
    std::wstring text1[4] = {L"640", L"480", L"", L""};  // capture width, height, screen left, top
    int checkViewer = 0;                                 // 1: no viewer
    int checkKeyPad = 0;                                 // 1: no key pad
    int checkSound = 0;                                  // 1: no capture sound
    std::wstring textLogH;
    bool optionLogFN[2] = {true, false};  // log names by date and time, or by sequence
    int comboLog = 0;                     // format index of log files
    std::wstring textGrid = L"30";
    std::wstring labelDpi;  // the DPI report shown by the options window
};

}  // namespace vorik
