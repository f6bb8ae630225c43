// The options window: created hidden at start, shown modally, hidden again by its close box.
#pragma once

#include <windows.h>

#include <string>

#include "frame/frame_geometry.h"
#include "win/base_window.h"

namespace vorik {

class OptionsWindow : public BaseWindow<OptionsWindow> {
  public:
    bool Create(HINSTANCE instance, const Scale& scale);
    void SetDpiReport(const std::wstring& text);
    void ShowModal();

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    HWND labelDpi_ = nullptr;
};

}  // namespace vorik
