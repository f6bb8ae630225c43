// A line that screen readers read out whenever it changes, wherever they are looking and without
// the focus moving: a static text marked as an assertive live region (the LiveSetting property set
// through dynamic annotation), whose change is raised as EVENT_OBJECT_LIVEREGIONCHANGED.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

namespace vorik {

class LiveRegion {
  public:
    LiveRegion() = default;
    LiveRegion(const LiveRegion&) = delete;
    LiveRegion& operator=(const LiveRegion&) = delete;
    ~LiveRegion();

    // Whether a screen reader says it runs. Asked anew each time: one may start or stop while the
    // program runs, and the question is a cheap one.
    static bool ScreenReaderRunning();

    // The text becomes the region's name and the change is raised. The region is made at the
    // first notice, as a one-pixel child in the middle of `host`: a window that the frame's shape
    // cuts out of the screen, so that nobody sees it and no capture copies it, while screen
    // readers find it visible and on the screen.
    void Announce(HWND host, const std::wstring& text);

  private:
    bool EnsureCreated(HWND host);

    HWND hwnd_ = nullptr;
    IAccPropServices* props_ = nullptr;  // kept to clear the annotation with the window
};

}  // namespace vorik
