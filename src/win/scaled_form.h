// A form's display scale, in one place for every form: a fixed-size window whose client area is a
// design size in twips and whose controls come from a table (win/controls.h). At each scale it is
// that size times the scale, in the frame its style draws at that DPI; it is made at the scale of
// the monitor where it opens, and follows each change of scale.
#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "common/geometry.h"
#include "common/scale.h"
#include "win/controls.h"
#include "win/dpi.h"

namespace vorik {

class ScaledForm {
  public:
    // Where the window goes at a scale, given its outer size there: its top-left corner.
    using Place = std::function<PixelPoint(const Scale&, PixelSize outer)>;

    ScaledForm(TwipSize client, DWORD style) : client_(client), style_(style) {}

    // For CreateWindow: the rectangle at the scale where place puts the window.
    PixelBounds BoundsAt(const Scale& scale, const Place& place) const;

    // Once the window is made at BoundsAt(made, place): the system may have put it on a monitor of
    // another scale, so it takes its own, and its rectangle at that one; then the controls are
    // made at it.
    void Made(HWND window, const Scale& made, const Place& place, HINSTANCE instance,
              std::span<const ControlSpec> controls, std::span<const float> fontTwips,
              const wchar_t* fontFace);
    // Moves the window where place puts it at the scale of the monitor it goes to, its controls
    // laid out again first when that scale is not its own.
    void MoveTo(const Scale& to, const Place& place);
    // WM_DPICHANGED: the controls at the new scale, the window on the rectangle the system
    // suggests.
    void OnDpiChanged(const DpiChange& change);

  private:
    // The client area's design size at the scale, in the frame the style draws at that DPI.
    PixelSize OuterSize(const Scale& scale) const;
    void Rescale(const Scale& scale);
    void Put(const PixelBounds& bounds);

    TwipSize client_;
    DWORD style_;
    HWND window_ = nullptr;
    Scale scale_;  // taken when the window is made, then changed only by MoveTo and WM_DPICHANGED
    ChildControls controls_;
};

}  // namespace vorik
