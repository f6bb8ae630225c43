// The key pad: a strip of eight buttons that follows the frame and sends it the main commands.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "win/accessible_buttons.h"
#include "win/base_window.h"
#include "win/dpi.h"
#include "win/gdi.h"
#include "win/picture_box.h"
#include "windows/grid_win.h"
#include "windows/keypad.h"

namespace vorik {

namespace keypad_id {
inline constexpr int ButtonStrip = 401;
}

class KeyPad : public BaseWindow<KeyPad>, public AccessibleButtonsSource {
  public:
    // A button's press for the frame: the key code and the modifier bits held.
    using Relay = std::function<void(int16_t code, int16_t shift)>;

    explicit KeyPad(GridOverlay& grid) : grid_(grid) {}
    ~KeyPad() { DestroyOwnWindow(); }

    // Loads the pad (sized for the display scale once) and shows it without taking the focus.
    // Shows it as it is when it is already loaded. Owned by the frame, it hides and shows with it.
    void Start(HWND frame, Relay relay);
    void Unload();
    // Puts the pad in its place beside the frame: the frame calls for it on each of its moves,
    // size and state changes. Nothing while the pad is not loaded.
    void FollowFrame();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    // AccessibleButtonsSource: the strip's eight buttons.
    std::wstring GroupName() const override;
    std::vector<AccessibleButton> Buttons() const override;
    void Press(int index) override;

  private:
    bool Load();
    // Sizes the pad and draws its strip for the pad's scale.
    void Resize(int left, int top, PixelSize size);
    void OnDpiChanged(const DpiChange& change);
    bool OnImageMouse(UINT msg, LPARAM lp);
    int16_t ButtonAt(int pixelX) const;
    void PaintStrip(HDC dc, const RECT& client);
    void FocusFrame();

    GridOverlay& grid_;
    HWND frame_ = nullptr;
    Relay relay_;
    Scale scale_;  // taken when the pad is made, changed by WM_DPICHANGED
    PictureBox buttonStrip_;
    Bitmap strip_;  // the button picture, drawn at the pad's own size
    int stripWidth_ = 0, stripHeight_ = 0;
    PadFollower follower_;
};

}  // namespace vorik
