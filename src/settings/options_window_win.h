// The options window: created hidden at start, shown modally, hidden again by its close box.
#pragma once

#include <windows.h>

#include "common/scale.h"

#include <string>

#include "common/geometry.h"
#include "settings/options.h"
#include "settings/options_logic.h"
#include "win/base_window.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/modal.h"

namespace vorik {

// Control ids; an indexed control's id is its first id plus the index.
namespace options_id {
inline constexpr int LabelDPI = 201;
inline constexpr int FrameA = 202, FrameB = 203, FrameC = 204;
inline constexpr int Label1 = 210;    // 0 to 6
inline constexpr int Text1 = 220;     // 0 to 3
inline constexpr int Command1 = 230;  // 0 to 2
inline constexpr int TextLogH = 240;
inline constexpr int OptionLogFN = 241;  // 0 and 1
inline constexpr int ComboLog = 243;
inline constexpr int CheckViewer = 244, CheckKeyPad = 245, CheckSound = 246;
inline constexpr int TextGrid = 247;
}  // namespace options_id

class OptionsWindow : public BaseWindow<OptionsWindow> {
  public:
    ~OptionsWindow() { DestroyOwnWindow(); }
    // The host gives the record, the frame's numbers and its requests; the frame lends its icon.
    // Centred on the primary screen, at that screen's scale.
    bool Create(HINSTANCE instance, OptionsHost& host, HWND frame);
    // The frame's scale as the report shows it; the host sets it each time before showing.
    void SetDpiReport(const std::wstring& text);
    // Puts the record and the frame's numbers into the controls; the prefix filter runs on the
    // prefix it puts there.
    void ShowValues();
    void ShowModal();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    Options& Values() { return host_->Values(); }
    HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
    void CreateControls(HINSTANCE instance);
    void OnDpiChanged(const DpiChange& change);
    void Hide() { EndModal(hwnd_); }
    void OnCommand(int id, int code);
    void OnCommand1(int index);
    void OnPrefixChange();
    void OnClose();

    OptionsHost* host_ = nullptr;
    Scale scale_;  // taken when the window is made, changed by WM_DPICHANGED
    ChildControls controls_;
    HWND focus_ = nullptr;  // the control that had the focus when the window was last left
};

}  // namespace vorik
