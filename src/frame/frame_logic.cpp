#include "frame/frame_logic.h"

#include <cstdint>
#include <cstdlib>

#include "common/rounding.h"
#include "frame/display_scale.h"
#include "frame/frame_dpi.h"
#include "frame/frame_layout.h"

namespace vorik {

FrameLogic::FrameLogic(FrameWindow& window, FrameCommands& commands, Options& options)
    : window_(window), commands_(commands), options_(options) {}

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
    minWidth_ = kMinWidth;
    minHeight_ = kMinHeight;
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
    return {scale_.PixelsAtLeast(minWidth_), scale_.PixelsAtLeast(minHeight_)};
}

void FrameLogic::ClampToMinimum() {
    const PixelSize least = MinimumPixels();
    if (window_.OuterBounds().width < least.width) window_.SetWidth(scale_.ToTwips(least.width));
    if (window_.OuterBounds().height < least.height) {
        window_.SetHeight(scale_.ToTwips(least.height));
    }
}

void FrameLogic::KeyCommand(int16_t keyCode, int16_t shift) {
    switch (keyCode) {
        case key::F:
            if (shift == kShift) ToggleLocked();
            break;
        case key::G: commands_.ShowGrid(shift); break;
        case key::V: commands_.ShowVersion(); break;
        case key::H:
            commands_.OpenHelp();
            commands_.ShowVersion();
            break;
        case key::Esc: commands_.OpenHelp(); break;
        case key::C:
            if (!CaptureCommand(shift)) return;
            break;
        case key::P:
            if (!commands_.PrintCapture(shift)) return;
            break;
        case key::S:
            // Captured and shown first; the clipboard stays empty and no sound plays. A failed
            // capture offers no old picture for saving.
            if (!commands_.CaptureArea(shift)) break;
            if (options_.showViewer) commands_.ShowViewer();
            commands_.SaveCaptureAs();
            break;
        case key::W:
        case key::O:
            if (Locked()) return;
            OpenOptions();
            break;
        case key::L: commands_.ToggleLogMode(); break;
        case key::Right:
        case key::Left:
        case key::Up:
        case key::Down: MoveOrResizeByPixel(keyCode, shift); break;
        case key::Home:
            if (!commands_.AskMoveTopLeft()) return;
            window_.SetTop(0);
            window_.SetLeft(0);
            UpdateCaption();  // a move runs no layout pass: the caption must follow by itself
            break;
        case key::T: StartCountdown(shift); break;
        default: break;
    }
    ClampToMinimum();
}

bool FrameLogic::CaptureCommand(int16_t shift) {
    // The sound starts first and plays on while the capture is taken.
    if (options_.playSound) commands_.PlayCaptureSound();
    // When the screen could not be copied, the capture image still holds the previous capture:
    // the clipboard, the viewer and the log would hand that out as this one.
    if (!commands_.CaptureArea(shift)) return true;
    commands_.CopyToClipboard();
    if (options_.showViewer) commands_.ShowViewer();
    if (logMode_ == 1) return commands_.SaveLogCapture();
    return true;
}

void FrameLogic::StartCountdown(int16_t shift) {
    countdownSeconds_ = 5;
    countdownShift_ = shift;
    window_.StartCountdown();  // the strip keeps the geometry for the first second
}

void FrameLogic::CountdownTick() {
    countdownSeconds_ = static_cast<int16_t>(countdownSeconds_ - 1);
    if (countdownSeconds_ > 0) {
        window_.SetCaption(std::to_wstring(countdownSeconds_) + L" 秒前");
        return;
    }
    // No sound, no log save and no clamp: only the capture, as C would take it.
    window_.StopCountdown();
    ResizeLayout();
    if (!commands_.CaptureArea(countdownShift_)) return;
    commands_.CopyToClipboard();
    if (options_.showViewer) commands_.ShowViewer();
}

void FrameLogic::OnRelay(std::wstring_view tag) {
    OnRelayKey(ParseRelayTag(tag));
}

void FrameLogic::OnRelayKey(const RelayKey& relay) {
    // The sign is dropped; -32768 has no positive 16-bit twin and so matches no row.
    int code = std::abs(static_cast<int>(relay.code));
    KeyCommand(code > INT16_MAX ? 0 : static_cast<int16_t>(code), relay.shift);
}

void FrameLogic::ToggleLocked() {
    // The border and the title text colour change together: either one marks locked mode.
    if (!window_.HasBorder()) {
        window_.SetBorder(true);
        titleTextColour_ = kBlack;
        window_.SetTitleTextColour(titleTextColour_);
        lockedWidth_ = window_.Width();
        lockedHeight_ = RoundInt16Clamped(window_.Height());
    } else {
        window_.SetBorder(false);
        titleTextColour_ = kWhite;
        window_.SetTitleTextColour(titleTextColour_);
    }
}

void FrameLogic::OpenOptions() {
    window_.SetState(WindowState::Minimised);
    commands_.ShowOptionsModal();
    window_.SetState(WindowState::Normal);
    UpdateCaption();
}

void FrameLogic::MoveOrResizeByPixel(int16_t keyCode, int16_t shift) {
    bool horizontal = keyCode == key::Right || keyCode == key::Left;
    float step = scale_.ToTwips(1);
    if (keyCode == key::Left || keyCode == key::Up) step = -step;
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
    UpdateCaption();
}

void FrameLogic::OnDpiChanged(const Scale& scale, const PixelBounds& suggested,
                              std::optional<PixelPoint> pointer) {
    if (scale == scale_) return;
    const Scale from = scale_;
    // Measured at the old scale, before the window's twips change meaning.
    const PixelBounds outer = window_.OuterBounds();
    const int32_t border = (outer.width - from.ToPixels(window_.ClientWidth())) / 2;
    ApplyDisplayScale(dpiAware_, scale);
    if (window_.State() != WindowState::Normal) {
        // Maximised or minimised, the system sizes the frame; the layout follows the new scale.
        ResizeLayout();
        return;
    }
    const PixelSize size =
        OuterSizeForCapture({numbers_.width, numbers_.height}, scale_, border, MinimumPixels());
    const bool titleDrag = dragZone_ == DragZone::MoveByTitle && pointer;
    const PixelBounds to = FrameBoundsAfterDpiChange(
        {outer, from, scale_, suggested, size, titleDrag ? pointer : std::nullopt});
    if (Locked()) {
        // The size the lock holds is the same pixels, now counted at the new scale.
        lockedWidth_ = scale_.ToTwips(size.width);
        lockedHeight_ = RoundInt16Clamped(scale_.ToTwips(size.height));
    }
    const bool sizes = to.width != outer.width || to.height != outer.height;
    window_.SetOuterBounds(to);
    // Strip, borders and hole at the new scale even where the outer size came out the same.
    if (!sizes) ResizeLayout();
    UpdateCaption();
    if (titleDrag) {
        // The drag goes on from here, not from where the frame was at the old scale.
        StartDrag(DragZone::MoveByTitle, pointer->x, pointer->y);
    } else if (dragZone_ != DragZone::None) {
        // A resize measured at the old scale would jump: it ends, as a lost capture ends it.
        OnMouseUp();
    }
}

void FrameLogic::ApplyDisplayScale(bool dpiAware, const Scale& scale) {
    scale_ = scale;
    dpiAware_ = dpiAware;
    // The title-button picture keeps its design box: twips already grow with the scale.
    window_.PlaceControl(Control::TitleButtons, titleButtons_);
}

}  // namespace vorik
