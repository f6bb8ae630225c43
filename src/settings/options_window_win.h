// The options window: created hidden at start, shown modally, hidden again by its close box.
#pragma once

#include <windows.h>

#include <string>

#include "common/geometry.h"
#include "settings/options.h"
#include "settings/options_logic.h"
#include "win/base_window.h"
#include "win/modal.h"
#include "win/scaled_form.h"

namespace vorik {

// Control ids.
namespace options_id {
inline constexpr int DpiReportLabel = 201;
// The group boxes: the frame's size and place, the log mode, the rest.
inline constexpr int SizeAndPlaceGroup = 202, LogGroup = 203, OtherGroup = 204;
// The labels, with consecutive ids.
inline constexpr int WidthLabel = 210, HeightLabel = 211, PrefixLabel = 212, FormatLabel = 213;
inline constexpr int LeftLabel = 214, TopLabel = 215, GridSpacingLabel = 216;
// The size and place boxes, in pixels, and their buttons.
inline constexpr int WidthBox = 220, HeightBox = 221, LeftBox = 222, TopBox = 223;
inline constexpr int SizeButton = 230, PlaceButton = 231, CentreButton = 232;
// The log mode: the file name prefix, how names are numbered, the image format.
inline constexpr int PrefixBox = 240;
inline constexpr int ByDateOption = 241, BySequenceOption = 242;
inline constexpr int FormatList = 243;
inline constexpr int CheckViewer = 244, CheckKeyPad = 245, CheckSound = 246;
inline constexpr int GridSpacingBox = 247;
}  // namespace options_id

class OptionsWindow : public BaseWindow<OptionsWindow> {
  public:
    OptionsWindow();
    ~OptionsWindow() { DestroyOwnWindow(); }
    // The host gives the record, the frame's numbers and its requests; the frame lends its icon.
    bool Create(HINSTANCE instance, OptionsHost& host, HWND frame);
    // The frame's scale as the report shows it; the host sets it each time before showing.
    void SetDpiReport(const std::wstring& text);
    // Puts the record and the frame's numbers into the controls; the prefix filter runs on the
    // prefix it puts there.
    void ShowValues();
    // Centred on the primary monitor's work area as it is now, at that monitor's scale.
    void ShowModal();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    Options& Values() { return host_->Values(); }
    HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
    void SetUpControls();  // what the table does not say: the group boxes' order, the formats
    void Hide() { EndModal(hwnd_); }
    void OnCommand(int id, int code);
    void OnFrameButton(int id);  // the size, place and centring buttons
    void OnPrefixChange();
    void OnClose();

    OptionsHost* host_ = nullptr;
    ScaledForm form_;       // its scale and its controls
    HWND focus_ = nullptr;  // the control that had the focus when the window was last left
};

}  // namespace vorik
