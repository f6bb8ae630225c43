// The frame's mouse handling: it has no system border, so it does a border's work itself.
#include <cmath>

#include "common/rounding.h"
#include "frame/frame_logic.h"
#include "frame/frame_mouse.h"

namespace vorik {

void FrameLogic::OnHoverTick(int cursorX, int cursorY) {
    if (dragMode_ == kMoveByTitle) {  // a title-strip move keeps its mode
        window_.SetCursorShape(0);
        return;
    }
    HoverGeometry g{window_.Left(),   window_.Top(), window_.Width(), window_.Height(),
                    labelT_.left,     labelT_.top,   labelT_.width,   picture1_.top,
                    picture1_.height, scale_.tppX,   scale_.tppY};
    dragMode_ = HoverZone(g, cursorX, cursorY);
    window_.SetCursorShape(CursorShapeForZone(dragMode_));
}

void FrameLogic::OnSurfaceMouseDown(float x, float y) {
    // A resize starts only if the last tick found the pointer in a zone.
    dragX_ = RoundInt16Clamped(x);
    dragY_ = RoundInt16Clamped(y);
}

void FrameLogic::OnSurfaceMouseMove(float x, float y, bool buttonHeld) {
    window_.HideHighlight();
    if (Locked() || !buttonHeld) return;
    int16_t ww = RoundInt16Clamped(window_.Width());
    int16_t hh = RoundInt16Clamped(window_.Height());
    DragStep step = DragStepFor(dragMode_, x - dragX_, y - dragY_);
    // Left and top first: where they follow the pointer the client area moves along with it,
    // so the anchor stays; where the right or bottom edge follows, the anchor moves instead.
    if (step.dLeft != 0) window_.SetLeft(window_.Left() + step.dLeft);
    if (step.dTop != 0) window_.SetTop(window_.Top() + step.dTop);
    ww = RoundInt16Clamped(ww + step.dWidth);
    hh = RoundInt16Clamped(hh + step.dHeight);
    if (step.anchorX) dragX_ = RoundInt16Clamped(x);
    if (step.anchorY) dragY_ = RoundInt16Clamped(y);
    window_.SetWidth(ww);
    window_.SetHeight(hh);
    ClampToMinimum();
}

void FrameLogic::OnMouseUp() {
    dragMode_ = 0;
    window_.SetCursorShape(0);
}

void FrameLogic::OnTitleMouseDown(float x, float y) {
    dragX_ = RoundInt16Clamped(x);
    dragY_ = RoundInt16Clamped(y);
    if (!Locked()) dragMode_ = kMoveByTitle;
}

void FrameLogic::OnTitleMouseMove(float x, float y) {
    window_.HideHighlight();
    if (window_.State() == WindowState::Maximised) return;
    if (dragMode_ == kMoveByTitle) {
        // The strip moves with the frame, so the anchor stays where it is.
        window_.SetLeft(window_.Left() + (x - dragX_));
        window_.SetTop(window_.Top() + (y - dragY_));
    }
    UpdateCaption();
}

void FrameLogic::OnTitleDoubleClick() {
    if (window_.State() == WindowState::Maximised) {
        window_.SetState(WindowState::Normal);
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
    // One third of the picture's width before the display scale grew it: 515 twips.
    float scale = RoundInt16Clamped(displayScalePercent_) / 100.0f;
    if (scale <= 0) scale = 1;
    return RoundInt16Clamped(imageT_.width / scale / 3);
}

void FrameLogic::OnButtonsMouseMove(float x) {
    int16_t bw = TitleButtonWidth();
    if (bw <= 0) return;
    window_.ShowHighlight({std::floor(x / bw) * bw, 0, static_cast<float>(bw), imageT_.height});
}

void FrameLogic::OnButtonsMouseUp(float x) {
    if (Locked() || !window_.HighlightVisible()) return;  // a button acts only while lit
    int16_t bw = TitleButtonWidth();
    if (bw <= 0) return;
    switch (static_cast<int>(std::floor(x / bw))) {
        case 0: window_.SetState(WindowState::Minimised); break;
        case 1: OnTitleDoubleClick(); break;
        case 2: commands_.ExitProgram(); break;
        default: break;
    }
}

}  // namespace vorik
