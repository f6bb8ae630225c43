// The name a file is written under before it takes its real name. No windows.h: tested natively.
#pragma once

#include <string>
#include <string_view>

namespace vorik {

// The same folder as path (so the move is a rename on one volume), under a short name that starts
// with prefix and is unique to this process and this write.
inline std::wstring TemporaryPathBeside(std::wstring_view path, std::wstring_view prefix,
                                        unsigned long process, unsigned serial) {
    size_t keep = path.find_last_of(L"\\/");
    keep = keep != std::wstring_view::npos         ? keep + 1
           : (path.size() >= 2 && path[1] == L':') ? 2  // "C:name": the drive's current folder
                                                   : 0;
    std::wstring temporary(path.substr(0, keep));
    temporary += prefix;
    temporary += std::to_wstring(process) + L"-" + std::to_wstring(serial) + L".tmp";
    return temporary;
}

}  // namespace vorik
