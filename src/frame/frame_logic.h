// The frame's state and the procedures that lay it out, caption it, move it, lock it and follow
// its mouse. What its keys do is the commands'.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/geometry.h"
#include "common/scale.h"
#include "common/keys.h"
#include "frame/display_scale.h"
#include "frame/frame_mouse.h"
#include "frame/frame_place.h"
#include "frame/frame_window.h"
#include "frame/title_colours.h"

namespace vorik {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kBlack = 0;

class FrameLogic {
  public:
    explicit FrameLogic(FrameWindow& window) : window_(window) {}

    // The frame's own scale: that of the monitor it was made on, until its DPI changes.
    const Scale& GetScale() const { return scale_; }

    // Layout pass: runs on every size change of the frame.
    void ResizeLayout();
    void UpdateCaption();

    void ClampToMinimum();
    // The minimum outer size in whole pixels: at least MinWidth x MinHeight twips.
    PixelSize MinimumPixels() const;
    static PixelSize MinimumPixelsAt(const Scale& scale);

    // A one-pixel step: an arrow moves the frame, Shift with it resizes it.
    void MoveOrResizeByPixel(int16_t keyCode, int16_t shift);
    void MoveToTopLeft();

    // Mouse handling. Drags take the pointer in screen pixels; the title buttons take their
    // picture's own position in twips.
    // The pointer seen at a screen pixel (over the frame, or the frame moved under it): the zone
    // there and its cursor. A drag under way keeps its own.
    void OnHover(int screenX, int screenY);
    // The pointer left the frame: no zone, the arrow (unless a drag holds its zone).
    void OnPointerLeft();
    // A press takes the zone under the pointer at that moment, not an earlier one.
    void OnSurfaceMouseDown(int screenX, int screenY);
    // Every move over the surface or the strip is also a hover at its point.
    void OnSurfaceMouseMove(int screenX, int screenY, bool buttonHeld);
    // A button released on the frame's surface or the title strip, or the mouse capture lost.
    void OnMouseUp();
    void OnTitleMouseDown(int screenX, int screenY);
    void OnTitleMouseMove(int screenX, int screenY);
    void OnTitleDoubleClick();
    void OnButtonsMouseMove(float x);
    void OnButtonsMouseUp(float x);
    // A title button's click without the pointer (0 minimise, 1 maximise or restore, 2 close),
    // as a screen reader asks for it; false when refused: locked mode, or no such button.
    bool PressTitleButton(int index);
    void OnPictureMouseMove() { window_.HideHighlight(); }
    // The drag under way, else the zone under the pointer where it was last seen.
    DragZone DragMode() const { return dragZone_ != DragZone::None ? dragZone_ : hoverZone_; }

    // The normal bounds kept for the maximise toggle.
    struct Bounds {
        float width = 0, height = 0, left = 0;
        int32_t top = 0;
    };
    const Bounds& RestoreBounds() const { return restoreBounds_; }
    // True once this run's maximise toggle stored them (else they came from the settings file).
    bool RestoreBoundsStored() const { return restoreBoundsStored_; }
    void SetRestoreBounds(const Bounds& bounds) { restoreBounds_ = bounds; }

    // The options window's requests, each one call from its button to the frame's new bounds.
    // width, height: the capture size in pixels; left, top: the capture area's screen place in
    // pixels, unrounded. monitors: every monitor, screen pixels; the size and centring rules keep
    // to the one the frame's normal bounds are on, the place rule to all of them. A maximised or
    // minimised frame is made normal first, as the rules read the normal layout. False: a request
    // the rules refuse (a result beyond 32 bits); a refusal before that step leaves the frame as
    // it was. moveHint runs before a move that puts the capture area's top at the screen's.
    bool RequestCaptureSize(int32_t width, int32_t height,
                            const std::vector<PixelBounds>& monitors);
    bool RequestPlace(double left, double top, const std::vector<PixelBounds>& monitors,
                      const std::function<void()>& moveHint);
    bool RequestCentre(const std::vector<PixelBounds>& monitors,
                       const std::function<void()>& moveHint);
    // What the size and place rules read, from the frame as it is now.
    FrameGeometry GeometryFor(const std::vector<PixelBounds>& monitors) const;

    // Display-scale step: takes the frame's scale and places the title-button picture.
    void ApplyDisplayScale(bool dpiAware, const Scale& scale);
    // The frame's monitor changed scale (or the frame moved to a monitor of another scale): the
    // frame takes the new scale, keeps its capture area's size in pixels and takes the place
    // the system suggests. pointer: where the pointer is now, if known.
    void OnDpiChanged(const Scale& scale, const PixelBounds& suggested,
                      std::optional<PixelPoint> pointer);
    // WM_GETDPISCALEDSIZE: the outer size the frame takes at another scale, its capture area
    // keeping its pixels; empty where the system sizes it (maximised or minimised).
    std::optional<PixelSize> ScaledSizeFor(const Scale& scale) const;
    int32_t DisplayScalePercent() const { return scale_.Percent(); }
    // For the options window: the scale of the frame's monitor as it is now.
    std::wstring DpiReportText() const { return DpiReport(dpiAware_, scale_.Percent()); }
    const CaptureNumbers& Numbers() const { return numbers_; }

    // Locked mode: a system border, black title text and a size that stays as it was.
    void ToggleLocked();
    bool Locked() const { return locked_; }
    uint32_t TitleTextColour() const { return locked_ ? kBlack : kWhite; }
    // Behind the white text of normal mode and behind the black text of locked mode.
    void SetTitleColours(const TitleColours& normal, const TitleColours& locked) {
        normalColours_ = normal;
        lockedColours_ = locked;
    }
    uint32_t TitleColour(bool frameIsForeground) const {
        const TitleColours& c = Locked() ? lockedColours_ : normalColours_;
        return frameIsForeground ? c.active : c.inactive;
    }

    const CaptureRect& Capture() const { return capture_; }
    const Box& CaptureAreaBox() const { return captureArea_; }
    const Box& TitleStripBox() const { return titleStrip_; }
    const Box& CaptureImageBox() const { return captureImage_; }
    const Box& TitleButtonsBox() const { return titleButtons_; }
    int16_t TitleButtonWidth() const;

  private:
    using PlaceRule = std::function<std::optional<FramePlace>(const FrameGeometry&)>;
    bool RequestPlaceBy(const PlaceRule& rule, const std::vector<PixelBounds>& monitors,
                        const std::function<void()>& moveHint);

    FrameWindow& window_;
    Scale scale_;

    // The system border on each side, in pixels: there in locked mode.
    int32_t BorderPixels() const;
    // The outer size at the scale whose capture area keeps the pixels it has now.
    PixelSize SizeKeepingCapture(const Scale& scale, int32_t border) const;
    // Maximised or minimised at a scale change: the bounds the frame comes back to, the kept
    // bounds and the locked size, converted from `from` so that they keep their pixels.
    void KeepNormalPixels(const Scale& from, int32_t border);

    CaptureRect capture_;
    // The arrow key's step under way: its direction, and whether it sizes (Shift) or moves.
    struct KeyStep {
        PixelPoint way;
        bool sizes = false;
    };
    std::optional<KeyStep> keyStep_;
    float lockedWidth_ = 0;
    int16_t lockedHeight_ = 0;
    bool locked_ = false;  // the one record of locked mode: the border and the text follow it
    TitleColours normalColours_, lockedColours_;
    bool dpiAware_ = false;
    CaptureNumbers numbers_;

    DragZone ZoneAt(int screenX, int screenY) const;
    void StartDrag(DragZone zone, int screenX, int screenY);
    void DragTo(int screenX, int screenY);

    DragZone hoverZone_ = DragZone::None;  // the zone under the pointer where it was last seen
    // The drag under way, fixed at the press until the release or a lost capture.
    DragZone dragZone_ = DragZone::None;
    int dragFromX_ = 0, dragFromY_ = 0;  // the pointer at the press, screen pixels
    PixelBounds dragFrom_;               // the frame's outer bounds at the press
    Bounds restoreBounds_;
    bool restoreBoundsStored_ = false;

    Box titleStrip_{kMargin, kTitleTop, 4335, kStripHeight};

    Box captureArea_{kMargin, 720, 3120, 2160};
    Box captureImage_{kMargin, 720, 2640, 1620};
    Box titleButtons_{0, 0, kTitleBoxWidth, kTitleBoxHeight};
};

}  // namespace vorik
