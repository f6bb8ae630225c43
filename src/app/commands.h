// The frame's keys and what each one does: the key dispatch, the relay, and every command's steps
// in their order. The steps' Win32 work (sound, screen copy, clipboard, dialogs, windows) is the
// program's, behind CommandEffects; the frame's geometry and its lock are the frame logic's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "capture/capture_math.h"
#include "common/keys.h"
#include "frame/frame_logic.h"
#include "frame/frame_window.h"
#include "settings/options.h"

namespace vorik {

// What a capture is taken for: the steps that follow the copy of the screen.
enum class CaptureUse {
    Copy,   // C: the clipboard and the viewer, the sound before and, in log mode, the log after
    Timed,  // the end of T's countdown: as C, without the sound and without the log
    Save,   // S: the viewer and the save dialog; the clipboard stays empty
    Print,  // P: the viewer, then the print dialog and its job
    Grid,   // G: the grid overlay, which has the area copied when it is ready for it
};

// One capture: what it is for, and the modifier keys it came with (Shift alone draws the cursor).
struct CaptureRequest {
    CaptureUse use = CaptureUse::Copy;
    int16_t shift = 0;
};

// The Win32 work the commands ask for; the program carries it out, tests record it.
class CommandEffects {
  public:
    virtual ~CommandEffects() = default;
    virtual void PlayCaptureSound() = 0;
    // The screen under the area into the capture image; false when the screen could not be
    // copied, and the image still holds the previous capture. Every capture empties the
    // clipboard; with handOffNext the clipboard is filled straight after, in the same opening
    // that empties it.
    virtual bool CopyScreen(const CaptureSource& area, int16_t shift, bool handOffNext) = 0;
    virtual bool CopyToClipboard() = 0;
    virtual void ShowViewer() = 0;
    // The capture into the log folder; false when no file name is free (after its message).
    virtual bool SaveToLog() = 0;
    virtual void SaveAs() = 0;  // the save dialog for the capture just taken
    virtual bool Print() = 0;   // the print dialog and the job; false: the dialog was cancelled
    // The overlay over the area; copyArea copies that same area, when the overlay asks for it.
    virtual void ShowGrid(const CaptureSource& area, int16_t shift,
                          const std::function<bool()>& copyArea) = 0;
    virtual void ShowVersion() = 0;
    virtual void OpenHelp() = 0;
    virtual void ShowOptions() = 0;     // modal
    virtual bool AskMoveTopLeft() = 0;  // false for No, or when the question cannot be shown
    // The log folder made if it is missing, the mode's start or end told, and at the start the
    // folder opened.
    virtual void SwitchLogMode(bool on) = 0;
    // True while a modal state of the program is up: a dialog, a message box or a print job.
    virtual bool DialogUp() = 0;
    // Screen readers: whether one runs now (asked before each notice, so that nothing is made
    // for nobody), and a notice read out without the focus moving.
    virtual bool ScreenReaderRunning() = 0;
    virtual void Announce(const std::wstring& text) = 0;
    // The full path of the file that the last save dialog or log step wrote whole; empty when it
    // wrote none (cancelled, failed, or suspect after its message).
    virtual std::wstring SavedPath() = 0;
};

class Commands {
  public:
    Commands(FrameLogic& logic, FrameWindow& window, CommandEffects& effects,
             const Options& options)
        : logic_(logic), window_(window), effects_(effects), options_(options) {}

    // From the frame's key-down, and from the relay button: its text parsed once (by the frame),
    // or the key pad's press as it is.
    void KeyCommand(int16_t keyCode, int16_t shift);
    void OnRelayKey(const RelayKey& relay);
    // The countdown's one-second tick, from the frame's timer. It holds while a dialog is up.
    void CountdownTick();

    int16_t LogMode() const { return logMode_; }
    void SetLogMode(int16_t on) { logMode_ = on; }

  private:
    // The capture's steps for its use; false when the command ends without the clamp.
    bool Capture(const CaptureRequest& request);
    bool SaveToLog();
    void StartCountdown(int16_t shift);
    // The frame minimised while the options window is up, then normal again with its caption.
    void OpenOptions();
    void ToggleLogMode();
    // Tells screen readers, when one runs: the text is made only then; an empty one is not told.
    template <class MakeText>
    void Notify(MakeText make);

    FrameLogic& logic_;
    FrameWindow& window_;
    CommandEffects& effects_;
    const Options& options_;

    int16_t logMode_ = 0;  // 1 while every C is also saved to the log folder
    int16_t countdownSeconds_ = 0;
    int16_t countdownShift_ = 0;  // the modifier keys T came with, for the capture at the end
};

template <class MakeText>
void Commands::Notify(MakeText make) {
    if (!effects_.ScreenReaderRunning()) return;
    const std::wstring text = make();
    if (!text.empty()) effects_.Announce(text);
}

}  // namespace vorik
