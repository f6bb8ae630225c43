// The program's modal windows: while one is up, the key pad and the relay take no commands, so
// that no command runs inside another's dialog.
#pragma once

#include <windows.h>

#include <vector>

namespace vorik {

// Counts a modal window for as long as it lives; nested ones count each. A press held on one of
// our windows is let go first: a window that keeps the mouse captured leaves the modal window
// unable to take a click.
class ModalScope {
  public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// A modal state with no window of ours in front (a print job, whose printer may show its own
// prompt): every window of the program's own takes no input until it ends, the frame's close
// button included.
class ModalBlock {
  public:
    explicit ModalBlock(HWND except = nullptr);
    ~ModalBlock() { GiveBack(); }
    ModalBlock(const ModalBlock&) = delete;
    ModalBlock& operator=(const ModalBlock&) = delete;
    // Enables what it disabled, once.
    void GiveBack();

  private:
    ModalScope scope_;
    std::vector<HWND> disabled_;
};

// True while any of the program's modal windows is up.
bool ModalUp();
// The window of the innermost ShowModal display, or null: the one that must have the activation
// while it is up, whoever owns it.
HWND InnermostModal();

// A message box, counted as a modal window.
int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* title, UINT style);

// Shows the window modally: the program's other windows take no input until it ends. Returns
// when the window is hidden again (or the program is asked to quit).
void ShowModal(HWND window);
// Ends ShowModal's display: the other windows take input again and the owner gets the
// activation back before the window hides, so the keys reach the owner at once.
void EndModal(HWND window);

}  // namespace vorik
