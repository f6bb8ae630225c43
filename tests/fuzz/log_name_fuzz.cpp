// Arbitrary prefixes, clocks and log folders for the log-name scan. The name it gives is never
// one that exists, keeps the prefix and extension, and by sequence follows the highest number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "capture/file_names.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::wstring Three(int n) {
    std::wstring digits = std::to_wstring(n);
    return std::wstring(3 - digits.size(), L'0') + digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8) return 0;
    bool byDate = data[0] & 1;
    const int pick = data[0] >> 1 & 3;  // a format, or 3: no extension at all
    std::wstring ext =
        pick < 3 ? vorik::ExtensionOfFormat(static_cast<vorik::ImageFormat>(pick)) : L"";
    vorik::LocalTime now{1900 + data[1] * 2, data[2] % 13, data[3] % 32,
                         data[4] % 25,       data[5] % 61, data[6] % 61};
    size_t prefixLength = data[7] % 8;
    if (size < 8 + prefixLength) return 0;
    std::wstring prefix;
    for (size_t i = 0; i < prefixLength; ++i)
        prefix += static_cast<wchar_t>(data[8 + i] % 3 ? L'a' + data[8 + i] % 26
                                                       : L'0' + data[8 + i] % 10);

    // The rest says which names the log folder holds: numbers, and dated names taken.
    std::set<std::wstring> files;
    int highest = -1, dated = 0;
    for (size_t i = 8 + prefixLength; i + 1 < size; i += 2) {
        int n = (data[i] | data[i + 1] << 8) % 1200;
        if (n < 1000) {
            files.insert(prefix + Three(n) + ext);
            highest = std::max(highest, n);
        } else if (++dated <= 40) {  // each one scans those before it: keep runs quick
            files.insert(vorik::NextLogFileName(
                prefix, ext, true, now,
                [&files](const std::wstring& f) { return files.count(f) > 0; }));
        }
    }
    auto exists = [&files](const std::wstring& f) { return files.count(f) > 0; };
    std::wstring name = vorik::NextLogFileName(prefix, ext, byDate, now, exists);

    if (!byDate && highest == 999) {
        Check(name.empty());  // used up: the caller asks for another prefix
        return 0;
    }
    Check(!name.empty() && !exists(name));
    Check(name.compare(0, prefix.size(), prefix) == 0);
    Check(name.size() >= ext.size() &&
          name.compare(name.size() - ext.size(), ext.size(), ext) == 0);
    if (!byDate) Check(name == prefix + Three(highest + 1) + ext);
    return 0;
}
