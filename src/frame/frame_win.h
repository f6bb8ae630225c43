// The frame window: the Win32 side of the frame's logic. It keeps its window, its painting and its
// mouse; the commands its keys start belong to the program that owns it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/frame_logic.h"
#include "frame/frame_window.h"
#include "frame/normal_place.h"
#include "win/accessible_buttons.h"
#include "win/base_window.h"
#include "win/dpi.h"
#include "win/gdi.h"
#include "win/monitors.h"
#include "win/picture_box.h"

namespace vorik {

// What the frame window passes on to the program that owns it.
class FrameEvents {
  public:
    virtual ~FrameEvents() = default;
    virtual void OnCloseRequest() = 0;  // the close box, Alt+F4, or the session ending
    // A key for the commands: pressed on the frame, or carried by the relay button.
    virtual void OnKeyCommand(int16_t keyCode, int16_t shift) = 0;
    virtual void OnRelayKey(const RelayKey& relay) = 0;
    virtual void OnCountdownTick() = 0;  // the countdown's one-second timer
    // A key released on the frame; true when the owner used it.
    virtual bool OnKeyRelease() = 0;
    virtual void OnOwnerTimer(UINT_PTR id) = 0;  // a timer of the owner's on the frame
    // The frame moved, changed size or state, or was shown or hidden.
    virtual void OnFramePlaced() = 0;
};

class Frame : public BaseWindow<Frame>,
              public FrameWindow,
              private PlacementPort,
              private AccessibleButtonsSource {
  public:
    // Timer ids from here up are the owner's, handed to OnOwnerTimer.
    static constexpr UINT_PTR kFirstOwnerTimer = 16;

    // The logic is used from the first message on, not while the frame is made.
    Frame(FrameLogic& logic, FrameEvents& events) : logic_(logic), events_(events) {}
    ~Frame() { DestroyOwnWindow(); }
    void Destroy() { DestroyOwnWindow(); }

    bool Create(HINSTANCE instance);
    // Start-up steps that belong to the frame.
    void InitDisplayScale();
    void InitFrameColours();
    void SetDesignBounds();
    // Before the saved bounds are set: the scale of the monitor they put the frame on.
    void TakeScaleOfSavedPlace(const Scale& scale);
    // The first showing, in the window state the settings file asked for.
    void Show(WindowState state);
    // The key pad's way in: the key as the relay button would carry it. Its tag ("67,1") is
    // still written into the button, where other programs read the last press.
    void PressRelay(int16_t code, int16_t shift);

    std::wstring Caption() const;
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

    // FrameWindow
    float Left() const override;
    float Top() const override;
    float Width() const override;
    float Height() const override;
    float ClientWidth() const override;
    float ClientHeight() const override;
    bool SetLeft(float twips) override;
    bool SetTop(float twips) override;
    bool SetWidth(float twips) override;
    bool SetHeight(float twips) override;
    PixelBounds OuterBounds() const override;
    bool SetOuterBounds(const PixelBounds& bounds) override;
    PixelBounds NormalBounds() const override;
    void SetNormalBounds(const PixelBounds& bounds) override;
    void SetBorder(bool fixedSingle) override;
    WindowState State() const override;
    void SetState(WindowState state) override;
    void PlaceControl(Control control, const Box& box) override;
    void SetCaption(const std::wstring& text) override;
    void SetTitleTextColour(uint32_t colour) override;
    void SetShape(int32_t width, int32_t height, const CaptureRect& hole) override;
    void StartCountdown() override;
    void StopCountdown() override;
    void SetCursorShape(CursorShape shape) override;
    void ShowHighlight(const Box& box) override;
    void HideHighlight() override;
    bool HighlightVisible() const override { return highlightVisible_; }
    void RequestClose() override { events_.OnCloseRequest(); }

  private:
    // AccessibleButtonsSource: the title-button picture's three buttons.
    std::wstring GroupName() const override;
    std::vector<AccessibleButton> Buttons() const override;
    void Press(int index) override;

    // PlacementPort: the window placement's normal rectangle and the frame's monitor.
    std::optional<PixelBounds> PlacementRect() const override;
    void SetPlacementRect(const PixelBounds& workspace) override;
    std::optional<MonitorArea> WindowMonitor() const override;

    RECT OuterPixels() const;
    bool MoveOuter(int left, int top, int width, int height);
    // The normal bounds set while maximised or minimised, into the window's placement.
    void WritePendingNormal();
    RECT ToPixels(const Box& box) const;
    // The title font at the frame's scale.
    void ApplyScaleToWindow();
    void OnDpiChanged(const DpiChange& change);
    void OnMonitorsChanged();
    // The title colours for the frame in front or not. activating: false while an activation
    // message says the frame is losing the foreground, which the system may not have handed
    // on yet.
    void UpdateTitleColours(bool activating = true);
    void PaintOutlines(HDC dc);
    void PaintTitleGlyphs(HDC dc, const RECT& client);
    LRESULT OnCtlColorStatic(HDC dc, HWND control);
    void PaintHighlight(HDC dc);
    bool OnTitleMouse(UINT msg, WPARAM wp, LPARAM lp);
    bool OnButtonsMouse(UINT msg, WPARAM wp, LPARAM lp);
    bool OnSurfaceMouse(UINT msg, WPARAM wp, LPARAM lp);
    void OnSetCursor();
    // The zone under the pointer where it stands now: after a release, or when the frame moved.
    void HoverAtPointer();
    // Messages whose handling is more than a line, each where the frame's placement is kept
    // (frame_dpi_win.cpp). The result is the message's own; none lets the default procedure
    // run unless it says so.
    // WM_GETDPISCALEDSIZE: TRUE with the size at that DPI, FALSE to let the system scale it.
    LRESULT OnGetDpiScaledSize(UINT dpi, SIZE* asked) const;
    // WM_GETMINMAXINFO: fills the maximised size and place; the default procedure does not run.
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    // WM_WINDOWPOSCHANGING: corrects a maximised frame's bounds; the default procedure runs after.
    void OnWindowPosChanging(WINDOWPOS& pos) const;
    // WM_WINDOWPOSCHANGED: runs the default procedure (WM_SIZE, the layout pass) first, then
    // OnPlaced; returns the default's result.
    LRESULT OnWindowPosChanged(WPARAM wp, LPARAM lp);
    void OnPlaced(const WINDOWPOS& placed);
    void ApplyCursorShape();
    static LRESULT CALLBACK TitleProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                      DWORD_PTR self) noexcept;

    FrameLogic& logic_;
    FrameEvents& events_;

    HWND titleStrip_ = nullptr;
    HWND relayButton_ = nullptr;
    PictureBox titleButtonBox_, titleButtons_, captureArea_, captureImage_, stagingSurface_;
    Box outlines_[3];
    COLORREF titleStripBack_ = 0;
    COLORREF outlineColour_ = 0;
    Brush titleStripBrush_;
    Brush frameBrush_;
    Font titleFont_;
    std::vector<uint8_t> glyphs_;  // the title-button picture at its current pixel size
    int glyphsWidth_ = 0, glyphsHeight_ = 0;
    CursorShape cursorShape_ = CursorShape::Arrow;
    Box highlight_;
    bool highlightVisible_ = false;
    std::optional<PixelBounds> monitor_;  // the monitor the frame stood on when last placed
    NormalPlace normal_{*this, *this};
};

}  // namespace vorik
