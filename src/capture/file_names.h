// File names of saved captures: the save dialog's extension rule and the log folder's names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/image_format.h"

namespace vorik {

std::wstring ExtensionOfFormat(ImageFormat format);  // ".png", ".jpg", ".bmp"

// The save dialog's filter (1 PNG, 2 JPG, 3 BMP) as a format; none outside the list.
std::optional<ImageFormat> FormatOfFilter(int filterIndex);

// The save dialog's filter (1 PNG, 2 JPG, 3 BMP) fixes the extension: a name that does not end
// in the filter's extension, in all lower or all upper case exactly, gets it appended.
std::wstring WithFilterExtension(const std::wstring& name, int filterIndex);

struct LocalTime {
    int year, month, day, hour, minute, second;
};

// The next log file name (without folder): prefix + yymmdd_hhmmss + ext by date and time, or
// prefix + the number after the highest three-digit one present + ext by sequence. Empty when the
// sequence is used up (999 exists). A dated name already taken (two captures in one second) gets
// "_2", "_3", ... so no capture overwrites another.
std::wstring NextLogFileName(const std::wstring& prefix, const std::wstring& ext, bool byDate,
                             const LocalTime& now,
                             const std::function<bool(const std::wstring&)>& fileExists);

// The message that log mode shows when it starts: five lines naming the folder and the format.
std::wstring LogStartMessage(const std::wstring& logFolder, const std::wstring& ext);

}  // namespace vorik
