// The frame's mouse handling: it has no system border, so it does a border's work itself.
#include <cmath>

#include "common/rounding.h"
#include "frame/frame_layout.h"
#include "frame/frame_logic.h"
#include "frame/frame_mouse.h"

namespace vorik {

DragZone FrameLogic::ZoneAt(int screenX, int screenY) const {
    HoverGeometry g{window_.Left(),      window_.Top(),   window_.Width(),   window_.Height(),
                    titleStrip_.left,    titleStrip_.top, titleStrip_.width, captureArea_.top,
                    captureArea_.height, scale_};
    return HoverZone(g, screenX, screenY);
}

void FrameLogic::OnHover(int screenX, int screenY) {
    // A drag keeps the zone and cursor of its press: the window may lag behind the pointer, and
    // the pointer may stand over another zone in the middle of the drag.
    if (dragZone_ != DragZone::None) return;
    hoverZone_ = ZoneAt(screenX, screenY);
    window_.SetCursorShape(CursorShapeForZone(hoverZone_));
}

void FrameLogic::OnPointerLeft() {
    if (dragZone_ != DragZone::None) return;
    hoverZone_ = DragZone::None;
    window_.SetCursorShape(CursorShape::Arrow);
}

void FrameLogic::StartDrag(DragZone zone, int screenX, int screenY) {
    dragZone_ = zone;
    dragFromX_ = screenX;
    dragFromY_ = screenY;
    dragFrom_ = window_.OuterBounds();
}

void FrameLogic::DragTo(int screenX, int screenY) {
    const PixelSize least = MinimumPixels();
    PixelBounds to = DragBounds(dragZone_, dragFrom_, window_.OuterBounds(), screenX - dragFromX_,
                                screenY - dragFromY_, least.width, least.height);
    // Onto a monitor of another scale this sends WM_DPICHANGED before it returns: the drag goes
    // on from where OnDpiChanged restarted it, at the new scale's minimum.
    window_.SetOuterBounds(to);
    ClampToMinimum();
}

void FrameLogic::OnSurfaceMouseDown(int screenX, int screenY) {
    // The zone of the press itself: a press straight after the pointer arrived drags at once.
    OnHover(screenX, screenY);
    if (Locked() || hoverZone_ == DragZone::None) return;
    StartDrag(hoverZone_, screenX, screenY);
}

void FrameLogic::OnSurfaceMouseMove(int screenX, int screenY, bool buttonHeld) {
    OnHover(screenX, screenY);
    window_.HideHighlight();
    if (dragZone_ == DragZone::None || dragZone_ == DragZone::MoveByTitle || !buttonHeld) return;
    DragTo(screenX, screenY);
    UpdateCaption();  // a left edge held at the minimum slides the frame without a layout pass
}

void FrameLogic::OnMouseUp() {
    dragZone_ = DragZone::None;
    hoverZone_ = DragZone::None;
    window_.SetCursorShape(CursorShape::Arrow);
}

void FrameLogic::OnTitleMouseDown(int screenX, int screenY) {
    if (Locked()) return;
    StartDrag(DragZone::MoveByTitle, screenX, screenY);
    window_.SetCursorShape(CursorShape::Arrow);
}

void FrameLogic::OnTitleMouseMove(int screenX, int screenY) {
    OnHover(screenX, screenY);  // no zone over the strip: the arrow
    window_.HideHighlight();
    if (window_.State() == WindowState::Maximised) return;
    if (dragZone_ == DragZone::MoveByTitle) DragTo(screenX, screenY);
    UpdateCaption();
}

void FrameLogic::OnTitleDoubleClick() {
    if (window_.State() == WindowState::Maximised) {
        window_.SetState(WindowState::Normal);
        // Maximised by the system or started maximised with no bounds kept: the window's own
        // normal place, and the design size if even that is no frame.
        if (restoreBounds_.width < kMinWidth || restoreBounds_.height < kMinHeight) {
            if (window_.Width() < kMinWidth || window_.Height() < kMinHeight) {
                window_.SetWidth(kDesignWidth);
                window_.SetHeight(kDesignHeight);
            }
            return;
        }
        window_.SetWidth(restoreBounds_.width);
        window_.SetHeight(restoreBounds_.height);
        window_.SetLeft(restoreBounds_.left);
        window_.SetTop(static_cast<float>(restoreBounds_.top));
    } else {
        restoreBounds_ = {window_.Width(), window_.Height(), window_.Left(),
                          RoundInt32Clamped(window_.Top())};
        restoreBoundsStored_ = true;
        window_.SetState(WindowState::Maximised);
    }
}

int16_t FrameLogic::TitleButtonWidth() const {
    // One third of the picture, where each glyph is drawn: 515 twips.
    return RoundInt16Clamped(titleButtons_.width / 3);
}

void FrameLogic::OnButtonsMouseMove(float x) {
    int16_t bw = TitleButtonWidth();
    if (bw <= 0) return;
    window_.ShowHighlight(
        {std::floor(x / bw) * bw, 0, static_cast<float>(bw), titleButtons_.height});
}

void FrameLogic::OnButtonsMouseUp(float x) {
    if (Locked() || !window_.HighlightVisible()) return;  // a button acts only while lit
    int16_t bw = TitleButtonWidth();
    if (bw <= 0) return;
    PressTitleButton(static_cast<int>(std::floor(x / bw)));
}

bool FrameLogic::PressTitleButton(int index) {
    if (Locked()) return false;
    switch (index) {
        case 0: window_.SetState(WindowState::Minimised); return true;
        case 1: OnTitleDoubleClick(); return true;
        case 2: window_.RequestClose(); return true;
        default: return false;
    }
}

}  // namespace vorik
