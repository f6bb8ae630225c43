// The viewer window: the latest capture, stretched into a small window beside the frame.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "common/geometry.h"
#include "settings/options.h"
#include "windows/viewer_fit.h"
#include "common/scale.h"
#include "win/base_window.h"
#include "win/dpi.h"
#include "win/gdi.h"
#include "win/picture_box.h"

namespace vorik {

namespace viewer_id {
inline constexpr int Picture = 301;  // the capture, stretched
}

class Viewer : public BaseWindow<Viewer> {
  public:
    // Closing the viewer turns options.showViewer off.
    explicit Viewer(Options& options);
    ~Viewer() { DestroyOwnWindow(); }

    // Refreshes the picture with a copy of the capture (a screen-compatible bitmap, may be null)
    // and shows the viewer, creating it first if needed; the frame keeps the keyboard focus.
    void ShowViewer(HWND frame, HBITMAP capture, int captureWidth, int captureHeight);
    // Shows the viewer as it is (empty if it has to be created), without a refresh.
    void ShowPlain(HWND frame);
    // The frame's current capture size in pixels, for re-layouts between refreshes.
    void SetCaptureSize(int captureWidth, int captureHeight);
    // Closes the viewer as its close box does: the message, then CheckViewer, then gone.
    void Close();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    void Attach(HWND frame);
    int Pixels(float twips) const;
    Extent CaptureTwips() const;
    bool EnsureCreated();  // the load step: creates and places the window
    void Place();
    void Fit(HBITMAP capture, int captureWidth, int captureHeight);
    void TakeSnapshot(HBITMAP capture, int width, int height);
    void NamePicture();
    void Show(bool activate = true);
    void Relayout();
    void OnMonitorsChanged();
    void OnDpiChanged(const DpiChange& change);
    void MoveImage();
    void PaintImage(HDC dc, const RECT& client);
    void FocusFrame();
    void OnCloseRequest();
    void OnDestroy();

    Options& options_;
    HWND frame_ = nullptr;
    Scale scale_;  // taken when the window is made, changed by WM_DPICHANGED
    int captureWidth_ = 0, captureHeight_ = 0;  // the frame's capture, pixels

    PictureBox picture_;
    Bitmap snapshot_;  // what the picture shows
    int snapshotWidth_ = 0, snapshotHeight_ = 0;
    Box image_;               // the picture in twips, relative to the client area
    bool displayed_ = false;  // shown at least once since it was created
    bool closing_ = false;
    std::optional<PixelBounds> monitor_;  // the monitor it stood on when last placed
};

}  // namespace vorik
