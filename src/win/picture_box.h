// A child window that fills itself with a colour and lets its owner draw on top.
#pragma once

#include <windows.h>

#include <functional>

#include "win/accessible_buttons.h"
#include "win/base_window.h"
#include "win/gdi.h"

namespace vorik {

// A bitmap stretched (smoothly) to fill the client area; drawn 1:1 when the sizes agree.
void PaintStretched(HDC dc, const RECT& client, HBITMAP bitmap, int width, int height);

class PictureBox : public BaseWindow<PictureBox> {
  public:
    ~PictureBox() { DestroyOwnWindow(); }
    using Painter = std::function<void(HDC dc, const RECT& client)>;
    // Gets the box's mouse messages; true when it handled one.
    using MouseHandler = std::function<bool(UINT msg, WPARAM wp, LPARAM lp)>;

    bool Create(HWND parent, int id, COLORREF background, bool visible);
    void SetBackColour(COLORREF colour);
    COLORREF BackColour() const { return background_; }
    void SetPainter(Painter painter) { painter_ = std::move(painter); }
    void SetMouseHandler(MouseHandler handler) { mouse_ = std::move(handler); }
    // A picture that acts as several buttons shows them to screen readers through `source`,
    // which must outlive the box's window.
    void SetAccessibleButtons(AccessibleButtonsSource* source) { accessible_.SetSource(source); }

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    COLORREF background_ = 0;
    Brush brush_;
    Painter painter_;
    MouseHandler mouse_;
    AccessibleButtonsLink accessible_;
};

}  // namespace vorik
