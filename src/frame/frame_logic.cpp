#include "frame/frame_logic.h"

#include <cstdint>

#include "common/rounding.h"
#include "frame/display_scale.h"
#include "frame/frame_dpi.h"
#include "frame/frame_layout.h"

namespace vorik {

void FrameLogic::ResizeLayout() {
    if (window_.State() == WindowState::Minimised) {
        // A countdown ending now would copy the screen far off it, under no hole: minimising
        // ends it as any other size change does, and the strip shows the geometry again.
        window_.StopCountdown();
        window_.SetCaption(
            CaptionText(numbers_.width, numbers_.height, numbers_.left, numbers_.top));
        return;
    }
    // Locked snap: each setter nests a pass of its own, which finds the size already right.
    if (Locked()) {
        window_.SetWidth(lockedWidth_);
        window_.SetHeight(lockedHeight_);
    }
    // Below the minimum nothing is laid out: shape, caption and a running countdown stay.
    // Compared in whole pixels, as the clamps set it, so a minimum that falls on a fraction of a
    // pixel is reached by the clamps and not left one pixel short.
    const PixelBounds outer = window_.OuterBounds();
    const PixelSize least = MinimumPixels();
    if (outer.width < least.width || outer.height < least.height) return;

    window_.StopCountdown();
    FrameLayout layout = ComputeFrameLayout(window_.ClientWidth(), window_.ClientHeight(), scale_);
    titleStrip_ = layout.titleStrip;
    window_.PlaceControl(Control::TitleStrip, titleStrip_);
    window_.PlaceControl(Control::TitleButtonBox, layout.titleButtonBox);
    captureArea_ = layout.captureArea;
    window_.PlaceControl(Control::CaptureArea, captureArea_);
    window_.PlaceControl(Control::StripOutline, layout.outlines[0]);
    window_.PlaceControl(Control::WindowOutline, layout.outlines[1]);
    window_.PlaceControl(Control::AreaOutline, layout.outlines[2]);
    captureImage_ = layout.captureImage;
    window_.PlaceControl(Control::CaptureImage, captureImage_);
    window_.PlaceControl(Control::StagingSurface, layout.stagingSurface);
    window_.PlaceControl(Control::RelayButton, layout.relayButton);

    capture_ = layout.capture;
    int16_t captureWidth = PixelsOf(captureImage_.width, scale_);
    int16_t captureHeight = PixelsOf(captureImage_.height, scale_);
    UpdateCaption();
    numbers_.width = captureWidth;
    numbers_.height = captureHeight;

    window_.SetShape(outer.width, outer.height, capture_);
}

void FrameLogic::UpdateCaption() {
    int16_t width = PixelsOf(captureImage_.width, scale_);
    int16_t height = PixelsOf(captureImage_.height, scale_);
    // The hole's screen pixel, as a capture reads it.
    PixelBounds outer = window_.OuterBounds();
    int16_t left = RoundInt16Clamped(static_cast<double>(outer.left) + capture_.left);
    int16_t top = RoundInt16Clamped(static_cast<double>(outer.top) + capture_.top);
    window_.SetCaption(CaptionText(width, height, left, top));
    numbers_.left = left;
    numbers_.top = top;
}

PixelSize FrameLogic::MinimumPixels() const {
    return MinimumPixelsAt(scale_);
}

PixelSize FrameLogic::MinimumPixelsAt(const Scale& scale) {
    return {scale.PixelsAtLeast(kMinWidth), scale.PixelsAtLeast(kMinHeight)};
}

void FrameLogic::ClampToMinimum() {
    const PixelSize least = MinimumPixels();
    if (window_.OuterBounds().width < least.width) window_.SetWidth(scale_.ToTwips(least.width));
    if (window_.OuterBounds().height < least.height) {
        window_.SetHeight(scale_.ToTwips(least.height));
    }
}

void FrameLogic::ToggleLocked() {
    const bool lock = !locked_;
    // The border's own layout pass still sees the mode as it was: locking does not snap to an
    // old size, unlocking snaps once more to the locked one.
    window_.SetBorder(lock);
    locked_ = lock;
    window_.SetTitleTextColour(TitleTextColour());
    if (lock) {
        lockedWidth_ = window_.Width();
        lockedHeight_ = RoundInt16Clamped(window_.Height());
    }
}

void FrameLogic::MoveToTopLeft() {
    window_.SetTop(0);
    window_.SetLeft(0);
    UpdateCaption();  // a move runs no layout pass: the caption must follow by itself
}

void FrameLogic::MoveOrResizeByPixel(int16_t keyCode, int16_t shift) {
    bool horizontal = keyCode == key::Right || keyCode == key::Left;
    float step = scale_.ToTwips(1);
    if (keyCode == key::Left || keyCode == key::Up) step = -step;
    const int way = step > 0 ? 1 : -1;
    // Each setter below may send WM_DPICHANGED before it returns, when the step takes the frame
    // onto a monitor of another scale: the change keeps what the key keeps (see OnDpiChanged).
    keyStep_ = KeyStep{horizontal ? PixelPoint{way, 0} : PixelPoint{0, way}, shift == kShift};
    if (shift == kShift) {
        if (horizontal) {
            window_.SetWidth(window_.Width() + step);
        } else {
            window_.SetHeight(window_.Height() + step);
        }
    } else if (horizontal) {
        window_.SetLeft(window_.Left() + step);
    } else {
        window_.SetTop(window_.Top() + step);
    }
    keyStep_.reset();
    UpdateCaption();
}

int32_t FrameLogic::BorderPixels() const {
    return (window_.OuterBounds().width - scale_.ToPixels(window_.ClientWidth())) / 2;
}

PixelSize FrameLogic::SizeKeepingCapture(const Scale& scale, int32_t border) const {
    return OuterSizeForCapture({numbers_.width, numbers_.height}, scale, border,
                               MinimumPixelsAt(scale));
}

std::optional<PixelSize> FrameLogic::ScaledSizeFor(const Scale& scale) const {
    // Maximised or minimised, the system sizes the frame.
    if (window_.State() != WindowState::Normal) return std::nullopt;
    return SizeKeepingCapture(scale, BorderPixels());
}

void FrameLogic::OnDpiChanged(const Scale& scale, const PixelBounds& suggested,
                              std::optional<PixelPoint> pointer) {
    if (scale == scale_) return;
    const Scale from = scale_;
    // Measured at the old scale, before the window's twips change meaning.
    const PixelBounds outer = window_.OuterBounds();
    const int32_t border = BorderPixels();
    ApplyDisplayScale(dpiAware_, scale);
    if (window_.State() != WindowState::Normal) {
        KeepNormalPixels(from, border);
        ResizeLayout();  // the system sizes the frame; the layout follows the new scale
        return;
    }
    const PixelSize size = SizeKeepingCapture(scale_, border);
    // Each gesture keeps the frame on the monitor that gave it the new scale, so the system has
    // no cause to hand it back: a change that still comes inside the move below is placed by the
    // same rules.
    DpiMove move;
    move.outer = outer, move.to = scale_, move.suggested = suggested, move.newSize = size;
    const bool edgeDrag = dragZone_ != DragZone::None && dragZone_ != DragZone::MoveByTitle;
    if (dragZone_ == DragZone::MoveByTitle && pointer) {
        move.gesture = DpiGesture::TitleDrag;
        move.pointer = pointer;
    } else if (edgeDrag && pointer) {
        move.gesture = DpiGesture::EdgeDrag;
    } else if (keyStep_) {
        move.gesture = keyStep_->sizes ? DpiGesture::KeySize : DpiGesture::KeyMove;
        move.way = keyStep_->way;
        move.holeNow = {capture_.left, capture_.top};
        move.holeThen = HoleOffset(size, scale_, border);
    }
    const PixelBounds to = FrameBoundsAfterDpiChange(move);
    if (Locked()) {
        // The size the lock holds is the same pixels, now counted at the new scale.
        lockedWidth_ = scale_.ToTwips(size.width);
        lockedHeight_ = RoundInt16Clamped(scale_.ToTwips(size.height));
    }
    const bool sizes = to.width != outer.width || to.height != outer.height;
    // May send WM_SIZE, and a further WM_DPICHANGED, before it returns.
    window_.SetOuterBounds(to);
    // A resize keeps the frame's edges, which may be short of the new scale's minimum.
    if (move.gesture == DpiGesture::EdgeDrag) ClampToMinimum();
    // Strip, borders and hole at the new scale even where the outer size came out the same.
    if (!sizes) ResizeLayout();
    UpdateCaption();
    if (move.gesture == DpiGesture::TitleDrag || move.gesture == DpiGesture::EdgeDrag) {
        // The drag goes on from here, not from where the frame was at the old scale.
        StartDrag(dragZone_, pointer->x, pointer->y);
    } else if (dragZone_ != DragZone::None) {
        // Without the pointer a drag measured at the old scale would jump: it ends, as a lost
        // capture ends it.
        OnMouseUp();
    }
}

void FrameLogic::KeepNormalPixels(const Scale& from, int32_t border) {
    // What the frame comes back to keeps its capture area's pixels, as the frame itself does.
    auto atNewScale = [&](PixelSize outer) {
        return OuterSizeForCapture(CaptureForOuterSize(outer, from, border), scale_, border,
                                   MinimumPixels());
    };
    const PixelBounds normal = window_.NormalBounds();
    const PixelSize size = atNewScale({normal.width, normal.height});
    window_.SetNormalBounds({normal.left, normal.top, size.width, size.height});
    // The kept bounds and the locked size are twips at the frame's scale: the same pixels, now
    // counted at the new one. Bounds not kept (no frame) stay as they are.
    if (restoreBounds_.width >= kMinWidth && restoreBounds_.height >= kMinHeight) {
        const PixelSize kept =
            atNewScale({from.ToPixels(restoreBounds_.width), from.ToPixels(restoreBounds_.height)});
        restoreBounds_ = {scale_.ToTwips(kept.width), scale_.ToTwips(kept.height),
                          scale_.ToTwips(from.ToPixels(restoreBounds_.left)),
                          RoundInt32Clamped(scale_.ToTwips(
                              from.ToPixels(static_cast<float>(restoreBounds_.top))))};
    }
    if (Locked()) {
        const PixelSize locked =
            atNewScale({from.ToPixels(lockedWidth_), from.ToPixels(lockedHeight_)});
        lockedWidth_ = scale_.ToTwips(locked.width);
        lockedHeight_ = RoundInt16Clamped(scale_.ToTwips(locked.height));
    }
}

void FrameLogic::ApplyDisplayScale(bool dpiAware, const Scale& scale) {
    scale_ = scale;
    dpiAware_ = dpiAware;
    // The title-button picture keeps its design box: twips already grow with the scale.
    window_.PlaceControl(Control::TitleButtons, titleButtons_);
}

}  // namespace vorik
