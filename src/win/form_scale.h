// A form's display scale as a rule apart from the window: which rectangle a fixed-size form takes
// when it is placed and when its scale changes, whenever the system tells it of the change.
#pragma once

#include <functional>
#include <optional>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

// What the rule needs of the window; a test double plays it on a model of the desk.
class ScaledWindow {
  public:
    virtual ~ScaledWindow() = default;
    // The client area's design size at the scale, with the frame its style draws at that DPI.
    virtual PixelSize OuterSizeAt(const Scale& scale) const = 0;
    // The window's own scale as the system has it now.
    virtual Scale CurrentScale() const = 0;
    // Moves and sizes the window; the system may tell it of a change of scale before this returns.
    virtual void Put(const PixelBounds& bounds) = 0;
    virtual void RescaleControls(const Scale& scale) = 0;
};

class FormScale {
  public:
    // Where the window goes at a scale, given its outer size there: its top-left corner.
    using Place = std::function<PixelPoint(const Scale&, PixelSize outer)>;

    explicit FormScale(ScaledWindow& window) : window_(window) {}

    // The rectangle at the scale where place puts the window.
    PixelBounds BoundsAt(const Scale& scale, const Place& place) const;
    // Once the window is made at BoundsAt(made, place): it may stand on a monitor of another
    // scale, so it takes its own, and its rectangle at that one.
    void Made(const Scale& made, const Place& place);
    // Moves the window where place puts it at the scale of the monitor it goes to, its controls
    // laid out again first when that scale is not its own.
    void MoveTo(const Scale& to, const Place& place);
    // WM_GETDPISCALEDSIZE: the outer size at the new scale, which linear scaling misses by the
    // frame's non-linear parts.
    std::optional<PixelSize> ScaledSize(const Scale& to) const;
    // WM_DPICHANGED, with the rectangle the system suggests: until the window has been shown
    // where it was placed, it goes there at the new scale; after, it goes where the system
    // suggests, at the size of the new scale.
    void OnDpiChanged(const Scale& to, const PixelBounds& suggested);
    // The window has been shown after MoveTo, or the user starts moving it (WM_ENTERSIZEMOVE):
    // from now on a change of scale keeps it where the system suggests.
    void Shown();
    void OnMoveStarted() { Shown(); }

    const Scale& GetScale() const { return scale_; }

  private:
    void Rescale(const Scale& scale);

    ScaledWindow& window_;
    Scale scale_;  // taken when the window is made, then changed only by MoveTo and the change
    Place place_;  // where the window was last put, until it has been shown there
};

}  // namespace vorik
