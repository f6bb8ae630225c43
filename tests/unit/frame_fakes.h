// A window double for the frame's logic: pixels like a real window, and a size change runs the
// layout pass at once, nested, as the real window's WM_SIZE does. So does a change of state:
// minimising, restoring and maximising each send WM_SIZE. And a double of the commands' effects,
// which records them in the window's events too.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "capture/capture_math.h"
#include "common/rounding.h"
#include "frame/frame_logic.h"
#include "unit/support/printers.h"

namespace vorik::testing {

class FakeFrameWindow : public FrameWindow {
  public:
    FrameLogic* logic = nullptr;
    int left = 0, top = 0, width = 656, height = 527;  // outer, pixels
    bool border = false;
    WindowState state = WindowState::Normal;
    // What a real window measures in the other states: the screen when maximised (a borderless
    // window covers it all), the system's icon-sized stand-in far off the screen when minimised.
    int screenWidth = 1280, screenHeight = 1024;
    // Where a restore puts the window: left, top, width, height, kept on leaving the normal state.
    std::array<int, 4> normalBounds{};
    virtual ~FakeFrameWindow() = default;
    static constexpr int kMinimisedLeft = -32000, kMinimisedWidth = 160, kMinimisedHeight = 28;

    std::wstring caption = L"*";
    int shapeWidth = 0, shapeHeight = 0;
    CaptureRect shapeHole;
    int shapesSet = 0;
    std::vector<std::string> events;  // in the order they happened

    // Twips at the frame's own scale, as the real window converts them.
    const Scale& scale() const { return logic->GetScale(); }
    float Left() const override { return scale().ToTwips(left); }
    float Top() const override { return scale().ToTwips(top); }
    float Width() const override { return scale().ToTwips(width); }
    float Height() const override { return scale().ToTwips(height); }
    float ClientWidth() const override { return scale().ToTwips(width - (border ? 2 : 0)); }
    float ClientHeight() const override { return scale().ToTwips(height - (border ? 2 : 0)); }

    bool SetLeft(float twips) override { return Move(left, twips, "left"); }
    bool SetTop(float twips) override { return Move(top, twips, "top"); }
    bool SetWidth(float twips) override { return Resize(width, twips, "width"); }
    bool SetHeight(float twips) override { return Resize(height, twips, "height"); }

    PixelBounds OuterBounds() const override { return {left, top, width, height}; }
    bool SetOuterBounds(const PixelBounds& b) override {
        if (state != WindowState::Normal) return false;
        bool sizes = b.width != width || b.height != height;
        left = b.left, top = b.top, width = b.width, height = b.height;
        events.push_back("bounds");
        if (sizes) logic->ResizeLayout();  // one pass for the whole change
        AfterPlaced();
        return true;
    }

    void SetBorder(bool on) override {
        border = on;
        events.push_back(on ? "border on" : "border off");
        logic->ResizeLayout();  // the client area changed size
    }
    WindowState State() const override { return state; }
    void SetState(WindowState s) override {
        events.push_back(s == WindowState::Minimised   ? "minimise"
                         : s == WindowState::Maximised ? "maximise"
                                                       : "state");
        if (s == state) return;  // no change, no WM_SIZE
        if (state == WindowState::Normal) normalBounds = {left, top, width, height};
        state = s;
        switch (s) {
            case WindowState::Normal:
                left = normalBounds[0], top = normalBounds[1];
                width = normalBounds[2], height = normalBounds[3];
                break;
            case WindowState::Maximised: {
                const PixelBounds m = MaximiseTo();
                left = m.left, top = m.top, width = m.width, height = m.height;
                break;
            }
            case WindowState::Minimised:
                left = top = kMinimisedLeft, width = kMinimisedWidth, height = kMinimisedHeight;
                break;
        }
        logic->ResizeLayout();
    }
    void PlaceControl(Control, const Box&) override {}
    void SetCaption(const std::wstring& text) override { caption = text; }
    void SetTitleTextColour(uint32_t) override {}
    void SetShape(int32_t w, int32_t h, const CaptureRect& hole) override {
        shapeWidth = w, shapeHeight = h, shapeHole = hole, ++shapesSet;
    }
    void StartCountdown() override {
        countdownOn = true;
        events.push_back("start countdown");
    }
    void StopCountdown() override {
        countdownOn = false;
        events.push_back("stop countdown");
    }
    void SetCursorShape(CursorShape shape) override { cursorShape = shape; }
    void ShowHighlight(const Box& box) override { highlight = box, highlightVisible = true; }
    void HideHighlight() override { highlightVisible = false; }
    bool HighlightVisible() const override { return highlightVisible; }
    void RequestClose() override {
        ++closeRequests;
        events.push_back("exit");
    }

    PixelBounds NormalBounds() const override {
        if (state == WindowState::Normal) return OuterBounds();
        return {normalBounds[0], normalBounds[1], normalBounds[2], normalBounds[3]};
    }
    void SetNormalBounds(const PixelBounds& b) override {
        if (state == WindowState::Normal) return;
        normalBounds = {b.left, b.top, b.width, b.height};
    }

    bool countdownOn = false;
    CursorShape cursorShape = CursorShape::Arrow;
    Box highlight;
    bool highlightVisible = false;
    int closeRequests = 0;

  protected:
    // Where the system puts the window after a move or size change has been laid out: a desk
    // double moves it onto another monitor's scale here.
    virtual void AfterPlaced() {}
    // The bounds the system gives the window when it maximises it.
    virtual PixelBounds MaximiseTo() { return {0, 0, screenWidth, screenHeight}; }

  private:
    bool Move(int& field, float twips, const char* what) {
        if (state != WindowState::Normal) return false;
        field = scale().ToPixels(twips);
        events.push_back(what);
        AfterPlaced();
        return true;
    }
    bool Resize(int& field, float twips, const char* what) {
        if (state != WindowState::Normal) return false;
        int pixels = scale().ToPixels(twips);
        if (pixels == field) return true;  // an unchanged size starts no pass
        field = pixels;
        events.push_back(what);
        logic->ResizeLayout();
        AfterPlaced();
        return true;
    }
};

class FakeEffects : public CommandEffects {
  public:
    FakeFrameWindow* window = nullptr;  // so effects can note their place among window events
    bool captureResult = true, logResult = true, printResult = true, askResult = true;
    bool clipboardResult = true;
    // Screen readers: whether one runs, what it was told, and the file the saves wrote.
    bool screenReader = false;
    std::vector<std::wstring> notices;
    std::wstring savedPath;
    int savedPathAsked = 0;
    std::vector<std::string> calls;
    std::vector<CaptureSource> copiedAreas;  // each screen copy's area, in order
    std::vector<bool> handOffs;              // and whether the clipboard was to be filled after it
    CaptureSource gridArea;                  // the last overlay's, and the copy it was handed
    std::function<bool()> gridCopy;
    bool logOn = false;  // what the last switch of the log mode said
    // Runs inside the save and the print dialogs and the options window, while they are up.
    std::function<void()> insideDialog;

    void PlayCaptureSound() override { Note("sound"); }
    bool CopyScreen(const CaptureSource& area, int16_t shift, bool handOffNext) override {
        copiedAreas.push_back(area);
        handOffs.push_back(handOffNext);
        return Note("capture", shift), captureResult;
    }
    bool CopyToClipboard() override { return Note("clipboard"), clipboardResult; }
    void ShowViewer() override { Note("viewer"); }
    bool SaveToLog() override { return Note("log save"), logResult; }
    void SaveAs() override { Note("save"), Inside(); }
    bool Print() override { return Note("print"), Inside(), printResult; }
    void ShowGrid(const CaptureSource& area, int16_t shift,
                  const std::function<bool()>& copyArea) override {
        gridArea = area, gridCopy = copyArea;
        Note("grid", shift);
    }
    void ShowVersion() override { Note("version"); }
    void OpenHelp() override { Note("help"); }
    void ShowOptions() override { Note("options"), Inside(); }
    bool AskMoveTopLeft() override { return Note("ask"), askResult; }
    void SwitchLogMode(bool on) override { logOn = on, Note("log"); }
    bool DialogUp() override { return dialogUp; }
    bool ScreenReaderRunning() override { return screenReader; }
    void Announce(const std::wstring& text) override { notices.push_back(text), Note("notice"); }
    std::wstring SavedPath() override { return ++savedPathAsked, savedPath; }

  private:
    bool dialogUp = false;
    void Inside() {
        if (!insideDialog) return;
        dialogUp = true;
        insideDialog();
        dialogUp = false;
    }
    void Note(const std::string& what, int shift = -1) {
        std::string text = shift < 0 ? what : what + " " + std::to_string(shift);
        calls.push_back(text);
        if (window) window->events.push_back(text);
    }
};

// A frame's logic and its commands wired to the doubles.
struct FrameUnderTest {
    FakeFrameWindow window;
    FakeEffects effects;
    Options options;
    FrameLogic logic{window};
    Commands commands{logic, window, effects, options};
    FrameUnderTest() {
        window.logic = &logic;
        effects.window = &window;
    }
};

}  // namespace vorik::testing
