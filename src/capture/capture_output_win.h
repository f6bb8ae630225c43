// Where captures go: the clipboard, the save dialog and the log folder.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "capture/capture_win.h"
#include "capture/image_files_win.h"
#include "settings/folders.h"
#include "settings/options.h"

namespace vorik {

class CaptureOutput {
  public:
    CaptureOutput(const Options& options, const Folders& folders)
        : options_(options), folders_(folders) {}

    // Every capture empties the clipboard, also those that do not fill it again. With
    // handOffNext, CopyToClipboard follows at once and empties it in the opening that fills it,
    // unless the screen could not be copied. False when it could not: the capture image still
    // holds the previous capture, which must go nowhere. The first failure of a streak is told.
    bool CaptureArea(HWND owner, const CaptureSource& source, int16_t shift, bool handOffNext);
    bool CopyToClipboard(HWND owner);
    const CaptureSurfaces& Surfaces() const { return surfaces_; }

    // The save dialog, the extension rule and the overwrite question; ends quietly on Cancel.
    void SaveCaptureAs(HWND owner);

    // L: makes the log folder if it is missing and says that the mode starts (on) or ends; a
    // start also opens the folder. The mode itself is the caller's.
    void SwitchLogMode(HWND owner, const std::wstring& caption, bool on);
    // The log step of a capture; false when no file name is free (after its message).
    bool SaveLogCapture(HWND owner, const std::wstring& caption);
    // The full path of the file the last save or log step wrote whole; empty when it wrote none
    // (Cancel, a failure, a doubtful write).
    const std::wstring& LastSaved() const { return lastSaved_; }

  private:
    const Options& options_;
    const Folders& folders_;
    CaptureSurfaces surfaces_;
    ClipboardHandOff handOff_;
    ImageFiles files_;
    int filterIndex_ = 1;           // the dialog opens on the filter chosen last in this run
    bool logFailureShown_ = false;  // this log session has told of a failed save
    CaptureFailureNotice captureFailure_;
    std::wstring lastSaved_;
};

}  // namespace vorik
