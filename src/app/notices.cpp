#include "app/notices.h"

namespace vorik::notice {

std::wstring_view FileNameOf(std::wstring_view path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

std::wstring Captured(bool copied, int32_t width, int32_t height, std::wstring_view logPath) {
    std::wstring text;
    if (copied) {
        text = L"コピーしました " + std::to_wstring(width) + L"x" + std::to_wstring(height);
    }
    if (!logPath.empty()) {
        if (!text.empty()) text += L"、";
        text += L"ログに保存しました ";
        text += FileNameOf(logPath);
    }
    return text;
}

std::wstring CountdownStarted(int16_t seconds) {
    return std::to_wstring(seconds) + L" 秒後にコピーします";
}

std::wstring SecondsLeft(int16_t seconds) {
    return std::to_wstring(seconds) + L" 秒前";
}

std::wstring Saved(std::wstring_view path) {
    if (path.empty()) return {};
    return L"保存しました " + std::wstring(FileNameOf(path));
}

std::wstring LogMode(bool on) {
    return on ? L"ログモード開始" : L"ログモード終了";
}

std::wstring Grid(bool shown, int16_t shift) {
    // Bit 1 picks centre lines, bit 2 only the colour (what G draws).
    std::wstring text = (shift & 1) != 0 ? L"中心線" : L"グリッド";
    return text + (shown ? L"表示" : L"非表示");
}

}  // namespace vorik::notice
