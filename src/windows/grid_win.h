// The grid overlay: a fresh capture of the area with a grid or centre lines over it, lying exactly
// over the area while a key (or the key pad's G button) is held.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "capture/capture_math.h"
#include "capture/capture_win.h"
#include "common/geometry.h"
#include "common/scale.h"
#include "win/accessible_buttons.h"
#include "win/base_window.h"
#include "win/gdi.h"

namespace vorik {

struct GridRequest {
    CaptureSource area;   // where the overlay goes, screen pixels
    int16_t shift = 0;    // modifier bits: which lines, which colour
    double interval = 0;  // grid spacing in pixels
    Scale scale;
    float frameClientWidth = 0, frameClientHeight = 0;  // twips
};

class GridOverlay : public BaseWindow<GridOverlay>, private AccessibleButtonsSource {
  public:
    ~GridOverlay() { DestroyOwnWindow(); }
    // Places the overlay, has the capture taken, paints it with the lines and shows the overlay
    // with the keyboard focus. A step that fails is skipped and the next one runs, except the
    // capture: when it fails (captureArea gives false) no overlay shows the previous one.
    void ShowGridOverlay(HWND frame, const GridRequest& request,
                         const std::function<bool()>& captureArea, const CaptureSurfaces& capture);
    bool Visible() const { return hwnd_ && IsWindowVisible(hwnd_); }
    // A key released on the frame, or the key pad's G released: beeps and hides the overlay if it
    // is up. True when it was.
    bool HideWithBeep();
    // Told when the overlay comes up or goes away, with the modifier bits it was shown with.
    void SetVisibilityListener(std::function<void(bool shown, int16_t shift)> listener) {
        onVisibility_ = std::move(listener);
    }

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    // AccessibleButtonsSource: the overlay only draws, so screen readers are told to pass it by.
    std::wstring GroupName() const override { return {}; }
    std::vector<AccessibleButton> Buttons() const override { return {}; }
    void Press(int) override {}
    bool Hidden() const override { return true; }

    bool EnsureCreated(HWND frame);
    void PaintCapture(const CaptureSurfaces& capture);
    void DrawLines(const GridRequest& request);
    void Hide();

    HWND frame_ = nullptr;
    Bitmap canvas_;  // what the window shows: the capture and its lines
    int canvasWidth_ = 0, canvasHeight_ = 0;
    AccessibleButtonsLink accessible_;
    std::function<void(bool, int16_t)> onVisibility_;
    int16_t shownShift_ = 0;
};

}  // namespace vorik
