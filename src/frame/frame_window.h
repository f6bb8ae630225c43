// What the frame's logic needs from its window. The Win32 frame plays it; tests use a double.
#pragma once

#include <cstdint>
#include <string>

#include "common/geometry.h"
#include "frame/frame_mouse.h"

namespace vorik {

// The values are the settings file's: 0 normal, 1 minimised, 2 maximised.
enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// The settings file's number as a state; any other number shows the frame normal.
constexpr WindowState WindowStateOfNumber(int number) {
    switch (number) {
        case 1: return WindowState::Minimised;
        case 2: return WindowState::Maximised;
        default: return WindowState::Normal;
    }
}

enum class Control {
    TitleStrip,
    TitleButtonBox,
    TitleButtons,
    CaptureArea,
    CaptureImage,
    StripOutline,    // the outlines: around the title strip,
    WindowOutline,   // the whole window
    AreaOutline,     // and the capture area
    StagingSurface,  // hidden controls, at their design places
    RelayButton,
};

class FrameWindow {
  public:
    virtual ~FrameWindow() = default;

    // Outer bounds in twips, including any system border.
    virtual float Left() const = 0;
    virtual float Top() const = 0;
    virtual float Width() const = 0;
    virtual float Height() const = 0;
    virtual float ClientWidth() const = 0;
    virtual float ClientHeight() const = 0;

    // A size change runs the layout pass at once, nested, before the setter returns. A setter
    // fails (false) where the window cannot be moved or sized, as while minimised or maximised.
    virtual bool SetLeft(float twips) = 0;
    virtual bool SetTop(float twips) = 0;
    virtual bool SetWidth(float twips) = 0;
    virtual bool SetHeight(float twips) = 0;

    // The same outer bounds in screen pixels, and all four set by one move: a drag applies its
    // new bounds at once so that no intermediate size runs a layout pass.
    virtual PixelBounds OuterBounds() const = 0;
    virtual bool SetOuterBounds(const PixelBounds& bounds) = 0;

    // The outer bounds the window comes back to from minimised or maximised; while it is normal,
    // its bounds. Setting them changes nothing while it is normal.
    virtual PixelBounds NormalBounds() const = 0;
    virtual void SetNormalBounds(const PixelBounds& bounds) = 0;

    virtual void SetBorder(bool fixedSingle) = 0;
    virtual WindowState State() const = 0;
    virtual void SetState(WindowState state) = 0;

    virtual void PlaceControl(Control control, const Box& box) = 0;
    virtual void SetCaption(const std::wstring& text) = 0;  // the title strip's text
    virtual void SetTitleTextColour(uint32_t colour) = 0;
    // Window shape: the outer rectangle in pixels with the hole cut out.
    virtual void SetShape(int32_t width, int32_t height, const CaptureRect& hole) = 0;
    // The countdown's one-second tick.
    virtual void StartCountdown() = 0;
    virtual void StopCountdown() = 0;

    // Mouse handling: the frame's cursor shape and the title-button highlight, a box in the
    // button box's coordinates (twips).
    virtual void SetCursorShape(CursorShape shape) = 0;
    virtual void ShowHighlight(const Box& box) = 0;
    virtual void HideHighlight() = 0;
    virtual bool HighlightVisible() const = 0;

    // The title picture's close button: the program ends, as by the window's close box.
    virtual void RequestClose() = 0;
};

}  // namespace vorik
