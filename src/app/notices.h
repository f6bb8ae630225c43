// What screen readers are told after a command: short texts in the program's own words. Failures
// are not among them; their message boxes are read already.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorik::notice {

// The capture on the clipboard with its size ("コピーしました 640x480"), and the log file it was
// also saved as when there is one; only the log part when the clipboard could not take it. Empty
// when neither happened.
std::wstring Captured(bool copied, int32_t width, int32_t height, std::wstring_view logPath);
// T: the count has started ("5 秒後にコピーします").
std::wstring CountdownStarted(int16_t seconds);
// A second of the count, as the title strip shows it ("4 秒前").
std::wstring SecondsLeft(int16_t seconds);
// A file written by the save dialog: its name without the folder. Empty when none was written.
std::wstring Saved(std::wstring_view path);
std::wstring LogMode(bool on);
// The overlay shown or hidden; Shift draws centre lines instead of the grid.
std::wstring Grid(bool shown, int16_t shift);

// The last part of a Windows path, after its last backslash or slash.
std::wstring_view FileNameOf(std::wstring_view path);

}  // namespace vorik::notice
