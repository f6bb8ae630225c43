#include "frame/display_scale.h"

namespace vorik {

std::wstring DpiReport(bool dpiAware, int32_t percent) {
    return std::wstring(L"SetProcessDPIAware\xFF1A") + (dpiAware ? L"True" : L"False") +
           L"\r\nDPI\xFF1A" + std::to_wstring(percent) + L"%";
}

}  // namespace vorik
