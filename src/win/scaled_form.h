// A form's display scale, in one place for every form: a fixed-size window whose client area is a
// design size in twips and whose controls come from a table (win/controls.h). At each scale it is
// that size times the scale, in the frame its style draws at that DPI; it is made at the scale of
// the monitor where it opens, and follows each change of scale, whenever the system tells it
// (the rule itself is win/form_scale.h).
#pragma once

#include <windows.h>

#include <span>

#include "common/geometry.h"
#include "common/scale.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/form_scale.h"

namespace vorik {

// Posted by MoveTo to the form's window, which hands it to Shown: taken by the message loop of
// the showing that follows, once ShowWindow has returned.
inline constexpr UINT kMsgFormShown = WM_APP + 0x49;

class ScaledForm : private ScaledWindow {
  public:
    // Where the window goes at a scale, given its outer size there: its top-left corner.
    using Place = FormScale::Place;

    ScaledForm(TwipSize client, DWORD style) : client_(client), style_(style) {}
    ScaledForm(const ScaledForm&) = delete;
    ScaledForm& operator=(const ScaledForm&) = delete;

    // For CreateWindow: the rectangle at the scale where place puts the window.
    PixelBounds BoundsAt(const Scale& scale, const Place& place) const {
        return rule_.BoundsAt(scale, place);
    }

    // Once the window is made at BoundsAt(made, place): the system may have put it on a monitor of
    // another scale, so it takes its own, and its rectangle at that one; then the controls are
    // made at it.
    void Made(HWND window, const Scale& made, const Place& place, HINSTANCE instance,
              std::span<const ControlSpec> controls, std::span<const float> fontTwips,
              const wchar_t* fontFace);
    // Moves the window where place puts it at the scale of the monitor it goes to, its controls
    // laid out again first when that scale is not its own; before each showing, which it holds
    // to that place until kMsgFormShown comes.
    void MoveTo(const Scale& to, const Place& place);
    // The form's own messages, first in its window procedure: true with the result for those it
    // answers (WM_GETDPISCALEDSIZE, WM_DPICHANGED, kMsgFormShown); false for the rest, and for
    // WM_ENTERSIZEMOVE, which it notes and the default procedure still handles.
    bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  private:
    // WM_GETDPISCALEDSIZE (new DPI, SIZE* in and out): the size at the new scale. Its result.
    LRESULT OnGetDpiScaledSize(WPARAM wp, LPARAM lp);
    // WM_DPICHANGED: the controls at the new scale, the window where it was placed or, once the
    // user has moved it, on the rectangle the system suggests.
    void OnDpiChanged(const DpiChange& change);

    PixelSize OuterSizeAt(const Scale& scale) const override;
    Scale CurrentScale() const override { return ScaleOfWindow(window_); }
    void Put(const PixelBounds& bounds) override;
    void RescaleControls(const Scale& scale) override { controls_.Rescale(scale); }

    TwipSize client_;
    DWORD style_;
    HWND window_ = nullptr;
    ChildControls controls_;
    FormScale rule_{*this};
};

}  // namespace vorik
