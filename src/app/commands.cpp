#include "app/commands.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/notices.h"

namespace vorik {

void Commands::KeyCommand(int16_t keyCode, int16_t shift) {
    switch (keyCode) {
        case key::F:
            if (shift == kShift) logic_.ToggleLocked();
            break;
        case key::G: Capture({CaptureUse::Grid, shift}); break;
        case key::V: effects_.ShowVersion(); break;
        case key::H:
            effects_.OpenHelp();
            effects_.ShowVersion();
            break;
        case key::Esc: effects_.OpenHelp(); break;
        case key::C:
            if (!Capture({CaptureUse::Copy, shift})) return;
            break;
        case key::P:
            if (!Capture({CaptureUse::Print, shift})) return;
            break;
        case key::S: Capture({CaptureUse::Save, shift}); break;
        case key::W:
        case key::O:
            if (logic_.Locked()) return;
            OpenOptions();
            break;
        case key::L: ToggleLogMode(); break;
        case key::Right:
        case key::Left:
        case key::Up:
        case key::Down: logic_.MoveOrResizeByPixel(keyCode, shift); break;
        case key::Home:
            if (!effects_.AskMoveTopLeft()) return;
            logic_.MoveToTopLeft();
            break;
        case key::T: StartCountdown(shift); break;
        default: break;
    }
    logic_.ClampToMinimum();
}

bool Commands::Capture(const CaptureRequest& request) {
    // The hole on the screen, worked out once: the copy and the overlay over it take this one.
    const CaptureSource area = CaptureSourceFor(logic_.Capture(), window_.OuterBounds());
    const int16_t shift = request.shift;
    if (request.use == CaptureUse::Grid) {
        effects_.ShowGrid(area, shift,
                          [this, area, shift] { return effects_.CopyScreen(area, shift, false); });
        return true;
    }
    // The sound starts first and plays on while the capture is taken.
    if (request.use == CaptureUse::Copy && options_.playSound) effects_.PlayCaptureSound();
    // When the screen could not be copied, the capture image still holds the previous capture:
    // the clipboard, the viewer, the log, the save and the print would hand that out as this one.
    const bool handOff = request.use == CaptureUse::Copy || request.use == CaptureUse::Timed;
    if (!effects_.CopyScreen(area, shift, handOff)) return true;
    switch (request.use) {
        case CaptureUse::Save:
            // Shown first; the clipboard stays empty and no sound plays.
            if (options_.showViewer) effects_.ShowViewer();
            effects_.SaveAs();
            Notify([this] { return notice::Saved(effects_.SavedPath()); });
            return true;
        case CaptureUse::Print:
            if (options_.showViewer) effects_.ShowViewer();
            return effects_.Print();
        default: break;
    }
    const bool copied = effects_.CopyToClipboard();
    if (options_.showViewer) effects_.ShowViewer();
    // The timed capture never saves to the log.
    const bool logs = request.use == CaptureUse::Copy && logMode_ == 1;
    const bool goesOn = !logs || SaveToLog();
    // Told last, once the picture has been handed on: one notice for the clipboard and the log.
    Notify([&] {
        return notice::Captured(copied, area.width, area.height,
                                logs ? effects_.SavedPath() : std::wstring());
    });
    return goesOn;
}

bool Commands::SaveToLog() {
    if (effects_.SaveToLog()) return true;
    // No free name: the options window, so the user can choose another prefix.
    OpenOptions();
    return false;
}

void Commands::StartCountdown(int16_t shift) {
    countdownSeconds_ = 5;
    countdownShift_ = shift;
    window_.StartCountdown();  // the strip keeps the geometry for the first second
    Notify([this] { return notice::CountdownStarted(countdownSeconds_); });
}

void Commands::CountdownTick() {
    // The timer also ticks inside a dialog's own message loop. A capture then would take the
    // picture that S or P is about to save or print, and copy whatever the dialog covers: the
    // count holds where it is and goes on once the dialog is closed.
    if (effects_.DialogUp()) return;
    countdownSeconds_ = static_cast<int16_t>(countdownSeconds_ - 1);
    if (countdownSeconds_ > 0) {
        window_.SetCaption(std::to_wstring(countdownSeconds_) + L" 秒前");
        Notify([this] { return notice::SecondsLeft(countdownSeconds_); });
        return;
    }
    // No sound, no log save and no clamp: only the capture, as C would take it.
    window_.StopCountdown();
    logic_.ResizeLayout();
    Capture({CaptureUse::Timed, countdownShift_});
}

void Commands::OpenOptions() {
    window_.SetState(WindowState::Minimised);
    effects_.ShowOptions();
    window_.SetState(WindowState::Normal);
    // A place changed in the window moved the frame without a layout pass.
    logic_.UpdateCaption();
}

void Commands::ToggleLogMode() {
    const bool on = logMode_ == 0;
    effects_.SwitchLogMode(on);
    logMode_ = on ? 1 : 0;  // the new mode, once it has been told
    Notify([on] { return notice::LogMode(on); });
}

void Commands::OnRelayKey(const RelayKey& relay) {
    // The sign is dropped; -32768 has no positive 16-bit twin and so matches no row.
    int code = std::abs(static_cast<int>(relay.code));
    KeyCommand(code > INT16_MAX ? 0 : static_cast<int16_t>(code), relay.shift);
}

}  // namespace vorik
