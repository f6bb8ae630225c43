#include "capture/capture_output_win.h"

#include <commdlg.h>
#include <shellapi.h>

#include <cwchar>
#include <vector>

#include "capture/file_names.h"
#include "common/quote_argument.h"
#include "win/files.h"
#include "win/modal.h"

namespace vorik {

bool CaptureOutput::CaptureArea(HWND owner, const CaptureSource& source, int16_t shift,
                                bool handOffNext) {
    // The screen first: a clipboard held by another program must not leave the old capture in
    // place for the viewer, the log, the save or the print that asked for this one.
    bool captured = surfaces_.Capture(source, shift);
    // A hand-off empties and fills in one opening: a second one costs a round of the system's
    // clipboard work, and tells every clipboard viewer of an empty clipboard for nothing.
    if (!captured || !handOffNext) EmptyClipboardOf(owner);
    // A locked workstation, the secure desktop or a minimised remote session: the screen gives
    // nothing to copy. Once per streak, so keys pressed on meanwhile do not pile up boxes.
    if (captureFailure_.Tells(captured)) {
        ShowMessage(owner, L"画面をコピーできませんでした", L"Vorik", MB_OK | MB_ICONERROR);
    }
    return captured;
}

bool CaptureOutput::CopyToClipboard(HWND owner) {
    bool busy = false;
    if (handOff_.Copy(owner, surfaces_, &busy)) {
        return true;
    }
    // Held by another program all along: the capture went elsewhere, but not here, so say so.
    if (busy) {
        ShowMessage(owner, L"クリップボードが使用中のため、コピーできませんでした", L"Vorik",
                    MB_OK | MB_ICONERROR);
    }
    return false;
}

void CaptureOutput::SaveCaptureAs(HWND owner) {
    lastSaved_.clear();
    std::vector<wchar_t> name(32768, L'\0');
    wcscpy_s(name.data(), name.size(), L"無題");  // proposed anew every time
    // Label and pattern pairs, each ended by a NUL, the list by a second one.
    static const wchar_t kFilter[] =
        L"PNGファイル\0*.png\0JPGファイル\0*.jpg\0BMPファイル\0*.bmp\0";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = static_cast<DWORD>(filterIndex_);
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    // The program adds the extension and asks before overwriting itself.
    // The dialog leaves the current directory alone: it would otherwise hold the folder saved
    // into (no deleting it, no ejecting its drive) until the program ends.
    dialog.Flags = OFN_READONLY | OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    {
        ModalScope modal;
        if (!GetSaveFileNameW(&dialog) || name[0] == L'\0') return;
    }
    filterIndex_ = static_cast<int>(dialog.nFilterIndex);
    const std::optional<ImageFormat> format = FormatOfFilter(filterIndex_);
    if (!format) return;  // the dialog offers no other filter

    std::wstring path = WithFilterExtension(name.data(), filterIndex_);
    // A hidden or system file would be replaced all the same: it is asked about too. A folder of
    // the name is not asked about: the save fails on it and says so.
    if (FileNameTaken(path)) {
        std::wstring question = path + L" は既に存在します。上書き保存しますか？";
        if (ShowMessage(owner, question.c_str(), L"保存", MB_YESNO | MB_ICONWARNING) != IDYES) {
            return;
        }
    }
    const ImageFiles::Result saved = files_.SaveCapture(owner, *format, path, surfaces_.Image(),
                                                        surfaces_.Width(), surfaces_.Height());
    if (saved == ImageFiles::Result::Saved) lastSaved_ = path;
    if (saved == ImageFiles::Result::Failed) ShowSaveFailure(owner, *format);
}

void CaptureOutput::SwitchLogMode(HWND owner, const std::wstring& caption, bool on) {
    std::wstring folder = LogFolderOf(folders_.logBaseFolder);
    if (!PathExists(folder)) CreateOneFolder(folder);
    if (!on) {
        ShowMessage(owner, L"ログモードを終了します", caption.c_str(), MB_OK);
        return;
    }
    logFailureShown_ = false;  // a new log session tells its first failed save again
    std::wstring message = LogStartMessage(folder, ExtensionOfFormat(options_.logFormat));
    ShowMessage(owner, message.c_str(), caption.c_str(), MB_OK);
    // The folder window is asked to open minimised and leave the focus with the frame; the shell
    // may bring it to the front all the same, and the frame then takes the activation back. The
    // folder goes to it as one argument, whatever blanks or symbols it holds.
    ShellExecuteW(nullptr, L"open", L"explorer.exe", QuoteArgument(folder).c_str(), nullptr,
                  SW_SHOWMINNOACTIVE);
}

bool CaptureOutput::SaveLogCapture(HWND owner, const std::wstring& caption) {
    lastSaved_.clear();
    std::wstring folder = LogFolderOf(folders_.logBaseFolder);
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::wstring name = NextLogFileName(
        options_.prefix, ExtensionOfFormat(options_.logFormat), options_.logNaming.byDate,
        {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond},
        // Any file counts as taken: a hidden one of the next name would be written over. So does
        // a folder, on which every save of the session would fail.
        [&folder](const std::wstring& file) { return NameTaken(folder + L"\\" + file); });
    if (name.empty()) {
        ShowMessage(owner, L"ログモードのファイル名頭文字を変更して下さい", caption.c_str(),
                    MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const std::wstring path = folder + L"\\" + name;
    const ImageFiles::Result saved = files_.SaveCapture(
        owner, options_.logFormat, path, surfaces_.Image(), surfaces_.Width(), surfaces_.Height());
    if (saved == ImageFiles::Result::Saved) lastSaved_ = path;
    // Once per log session: enough that captures are not lost unnoticed, without a message at
    // every C while the cause lasts.
    if (saved == ImageFiles::Result::Failed && !logFailureShown_) {
        logFailureShown_ = true;
        ShowSaveFailure(owner, options_.logFormat);
    }
    return true;
}

}  // namespace vorik
