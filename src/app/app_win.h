// The application: owns the windows and the settings, does the Win32 work of the commands and
// hosts the options window. The frame is only its window; what its keys do is the commands'.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/commands.h"
#include "capture/capture_output_win.h"
#include "capture/folder_focus.h"
#include "capture/print_dialog_win.h"
#include "frame/frame_logic.h"
#include "frame/frame_win.h"
#include "settings/folders.h"
#include "settings/options.h"
#include "settings/options_logic.h"
#include "settings/options_window_win.h"
#include "settings/settings_file.h"
#include "win/live_region.h"
#include "win/modal.h"
#include "windows/grid_win.h"
#include "windows/keypad_win.h"
#include "windows/viewer_win.h"

namespace vorik {

class App : private CommandEffects, private OptionsHost, private FrameEvents {
  public:
    App() = default;
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    // The frame goes first, and with it the windows it owns, while everything they use is here.
    ~App() { frame_.Destroy(); }

    // The load sequence, then the message loop; the result is the program's exit code.
    int Run(HINSTANCE instance);

  private:
    // Start-up steps.
    void Welcome();  // first run: the welcome message, then the manual
    // The frame's bounds, state and the options from the settings file; ExitProgram writes them
    // back.
    void LoadSettings();
    // Puts the frame where the settings file left it, at the scale of its monitor there; a frame
    // that would be on no monitor goes to the primary's top-left corner.
    void CorrectOffScreen();
    void StartKeyPad();  // loads and shows the key pad, which then follows the frame's moves
    SettingsData CurrentSettings() const;
    // Every monitor with its scale, for the saved place.
    std::vector<ScaledMonitor> ScaledDesk() const;

    void ExitProgram();  // writes the settings, then ends the process at once

    // CommandEffects
    void PlayCaptureSound() override;
    bool CopyScreen(const CaptureSource& area, int16_t shift, bool handOffNext) override;
    bool CopyToClipboard() override;
    void ShowViewer() override;
    bool SaveToLog() override;
    void SaveAs() override;
    bool Print() override;
    void ShowGrid(const CaptureSource& area, int16_t shift,
                  const std::function<bool()>& copyArea) override;
    void ShowVersion() override;
    void OpenHelp() override;
    void ShowOptions() override;
    bool AskMoveTopLeft() override;
    void SwitchLogMode(bool on) override;
    bool DialogUp() override { return ModalUp(); }
    bool ScreenReaderRunning() override { return LiveRegion::ScreenReaderRunning(); }
    void Announce(const std::wstring& text) override;
    std::wstring SavedPath() override { return output_.LastSaved(); }
    // The grid overlay came up or went away.
    void OnGridVisibility(bool shown, int16_t shift);

    // OptionsHost
    Options& Values() override { return options_; }
    std::wstring FrameCaption() const override { return frame_.Caption(); }
    CaptureNumbers FrameNumbers() const override { return logic_.Numbers(); }
    bool RequestCaptureSize(int32_t width, int32_t height) override;
    bool RequestPlace(double left, double top, const std::function<void()>& moveHint) override;
    bool RequestCentre(const std::function<void()>& moveHint) override;
    void ApplyStartupSwitches() override;

    // FrameEvents
    void OnCloseRequest() override { ExitProgram(); }
    void OnKeyCommand(int16_t keyCode, int16_t shift) override {
        commands_.KeyCommand(keyCode, shift);
    }
    void OnRelayKey(const RelayKey& relay) override { commands_.OnRelayKey(relay); }
    void OnCountdownTick() override { commands_.CountdownTick(); }
    bool OnKeyRelease() override { return grid_.HideWithBeep(); }
    void OnOwnerTimer(UINT_PTR id) override;
    void OnFramePlaced() override { keyPad_.FollowFrame(); }

    // Every monitor, screen pixels: the options window's rules place and size the frame on them.
    std::vector<PixelBounds> MonitorBounds() const;
    void OnFolderFocusTick();

    HINSTANCE instance_ = nullptr;  // Run's, for the windows made later
    Options options_;
    Folders folders_;
    // The window and its logic refer to each other; neither uses the other while it is made.
    Frame frame_{logic_, *this};
    FrameLogic logic_{frame_};
    Commands commands_{logic_, frame_, *this, options_};
    OptionsWindow optionsWindow_;
    CaptureOutput output_{options_, folders_};
    PrintDialog printDialog_;
    Viewer viewer_{options_};
    GridOverlay grid_;
    KeyPad keyPad_{grid_};
    FolderFocusWatch folderFocus_;  // after L, until the log folder's window is in front
    LiveRegion notices_;            // what screen readers are told; made at the first notice

    SavedBounds savedBounds_;  // the bounds to restore as the settings file gave them
    WindowState startState_ = WindowState::Normal;  // the state the settings file asks to show in
    Box savedFrame_;  // the frame's bounds from the settings file, twips at the desk's scale
};

}  // namespace vorik
