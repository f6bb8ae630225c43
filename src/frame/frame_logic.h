// The frame's state and the procedures that lay it out, caption it and dispatch its keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/frame_geometry.h"
#include "frame/frame_window.h"
#include "settings/options.h"

namespace vorik {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr uint32_t kBlack = 0;

// Key codes (Windows virtual keys) and shift bits the dispatch knows.
namespace key {
inline constexpr int16_t Esc = 27, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
inline constexpr int16_t C = 67, F = 70, G = 71, H = 72, L = 76, O = 79, P = 80, S = 83, T = 84,
                         V = 86, W = 87;
}  // namespace key
inline constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;

struct RelayKey {
    int16_t code = 0;
    int16_t shift = 0;
};
// "71,0" -> G without modifiers. A piece without a number counts as 0.
RelayKey ParseRelayTag(std::wstring_view tag);

class FrameLogic {
  public:
    FrameLogic(FrameWindow& window, FrameCommands& commands, Options& options);

    void SetScale(const Scale& scale) { scale_ = scale; }
    const Scale& GetScale() const { return scale_; }

    // Layout pass: runs on every size change of the frame.
    void ResizeLayout();
    void UpdateCaption();

    // Key dispatch, from the frame's key-down and from the relay button.
    void KeyCommand(int16_t keyCode, int16_t shift);
    void OnRelay(std::wstring_view tag);
    void ClampToMinimum();

    // The C command without its clamp; false when it ended early (no free log file name).
    bool CaptureCommand(int16_t shift);
    // Timed capture: T starts five seconds, each one-second tick counts down.
    void StartCountdown(int16_t shift);
    void CountdownTick();
    int16_t CountdownSeconds() const { return countdownSeconds_; }
    int16_t LogMode() const { return logMode_; }
    void SetLogMode(int16_t on) { logMode_ = on; }

    // Mouse handling. Positions in twips: the frame's client area, the title strip's own
    // area, or the title-button picture's; the hover tick takes the pointer in screen pixels.
    void OnHoverTick(int cursorX, int cursorY);
    void OnSurfaceMouseDown(float x, float y);
    void OnSurfaceMouseMove(float x, float y, bool buttonHeld);
    void OnMouseUp();  // on the frame's surface or the title strip
    void OnTitleMouseDown(float x, float y);
    void OnTitleMouseMove(float x, float y);
    void OnTitleDoubleClick();
    void OnButtonsMouseMove(float x);
    void OnButtonsMouseUp(float x);
    void OnPictureMouseMove() { window_.HideHighlight(); }
    int16_t DragMode() const { return dragMode_; }

    // The normal bounds kept for the maximise toggle.
    struct Bounds {
        float width = 0, height = 0, left = 0;
        int32_t top = 0;
    };
    const Bounds& RestoreBounds() const { return restoreBounds_; }
    // True once this run's maximise toggle stored them (else they came from the settings file).
    bool RestoreBoundsStored() const { return restoreBoundsStored_; }
    void SetRestoreBounds(const Bounds& bounds) { restoreBounds_ = bounds; }

    // Display-scale step: records the percent and the report, and grows the title-button picture.
    void ApplyDisplayScale(bool dpiAware, int dpi);
    int32_t DisplayScalePercent() const { return displayScalePercent_; }

    bool Locked() const { return titleTextColour_ == kBlack; }
    uint32_t TitleTextColour() const { return titleTextColour_; }
    void SetTitleColours(uint32_t inactive, uint32_t active) {
        titleColours_[0] = inactive;
        titleColours_[1] = active;
    }
    uint32_t TitleColour(bool frameIsForeground) const { return titleColours_[frameIsForeground]; }

    const CaptureRect& Capture() const { return capture_; }
    int16_t MinWidth() const { return minWidth_; }
    int16_t MinHeight() const { return minHeight_; }
    const Box& Picture1() const { return picture1_; }
    const Box& Picture4() const { return picture4_; }
    const Box& ImageT() const { return imageT_; }
    int16_t TitleButtonWidth() const;

  private:
    void ToggleLocked();
    void OpenOptions();
    void MoveOrResizeByPixel(int16_t keyCode, int16_t shift);

    FrameWindow& window_;
    FrameCommands& commands_;
    Options& options_;
    Scale scale_;

    CaptureRect capture_;
    int16_t minWidth_ = 0;
    int16_t minHeight_ = 0;
    float lockedWidth_ = 0;
    int16_t lockedHeight_ = 0;
    uint32_t titleTextColour_ = kWhite;
    uint32_t titleColours_[2] = {0, 0};
    int32_t displayScalePercent_ = 100;
    int16_t logMode_ = 0;  // 1 while every capture is also saved to the log folder

    int16_t countdownSeconds_ = 0;
    std::wstring countdownTag_;  // the shift state kept as decimal text until the count ends

    int16_t dragMode_ = 0;
    int16_t dragX_ = 0, dragY_ = 0;  // the drag's anchor, twips
    Bounds restoreBounds_;
    bool restoreBoundsStored_ = false;

    Box labelT_{kMargin, kTitleTop, 4335, kStripHeight};

    Box picture1_{kMargin, 720, 3120, 2160};
    Box picture4_{kMargin, 720, 2640, 1620};
    Box imageT_{0, 0, kTitleBoxWidth, kTitleBoxHeight};
};

}  // namespace vorik
