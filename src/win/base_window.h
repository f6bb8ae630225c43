// One class per window: the static procedure finds the object and forwards to its members.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "win/app_icon.h"
#include "win/system_edge.h"

namespace vorik {

// The window classes this program registered, for the modal states: they disable these windows
// and leave the system's alone, even those made with the program's instance (a combo box's
// drop-down list) or on its thread (the input method's).
inline std::vector<ATOM>& OwnClasses() {
    static std::vector<ATOM> atoms;
    return atoms;
}

inline bool IsOwnWindow(HWND hwnd) {
    const auto atom = static_cast<ATOM>(GetClassLongPtrW(hwnd, GCW_ATOM));
    const std::vector<ATOM>& own = OwnClasses();
    return atom != 0 && std::find(own.begin(), own.end(), atom) != own.end();
}

template <class Derived>
class BaseWindow {
  public:
    BaseWindow() = default;
    BaseWindow(const BaseWindow&) = delete;
    BaseWindow& operator=(const BaseWindow&) = delete;
    // The derived class has destroyed its window by now (DestroyOwnWindow in its destructor), so
    // that WM_DESTROY met the whole object. A window still here is cut loose from the object
    // first: its last messages go to the default procedure, not to a half-destroyed class.
    ~BaseWindow() {
        if (!hwnd_) return;
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }

    HWND Hwnd() const { return hwnd_; }

  protected:
    // For the derived destructor: the window, its children and the windows it owns are destroyed
    // while every part of the object is still alive.
    void DestroyOwnWindow() {
        if (hwnd_) DestroyWindow(hwnd_);
    }

    static bool RegisterClassOnce(HINSTANCE instance, const wchar_t* name, UINT style = 0,
                                  HBRUSH background = nullptr, HCURSOR cursor = nullptr,
                                  bool appIcon = false) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        if (GetClassInfoExW(instance, name, &wc)) return true;
        wc = WNDCLASSEXW{};
        wc.cbSize = sizeof(wc);
        wc.style = style;
        wc.lpfnWndProc = &BaseWindow::WindowProc;
        wc.hInstance = instance;
        wc.hCursor = cursor ? cursor : LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        if (appIcon) {  // loaded only here, so a class registered once holds the only copies
            wc.hIcon = AppIcon(instance, false);
            wc.hIconSm = AppIcon(instance, true);
        }
        wc.lpszClassName = name;
        const ATOM atom = RegisterClassExW(&wc);
        if (atom != 0) OwnClasses().push_back(atom);
        return atom != 0;
    }

    HWND CreateWindowFor(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                         int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                         HINSTANCE instance) {
        return CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent,
                               menuOrId, instance, this);
    }

    HWND hwnd_ = nullptr;

  private:
    // A handler that throws (they allocate) must not unwind into the system. Its message then
    // gets the default handling: the answer of a window without that handler, which the system
    // always understands, rather than a made-up result that might mean something else for this
    // message. The handler's step is skipped, as a failing step is everywhere else.
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
        return AtSystemEdge([&] { return Forward(hwnd, msg, wp, lp); },
                            [&] { return DefWindowProcW(hwnd, msg, wp, lp); });
    }

    static LRESULT Forward(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        Derived* self = nullptr;
        if (msg == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
            self = static_cast<Derived*>(static_cast<BaseWindow*>(create->lpCreateParams));
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<Derived*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            self->hwnd_ = nullptr;
            return DefWindowProcW(hwnd, msg, wp, lp);
        }
        return self->HandleMessage(msg, wp, lp);
    }
};

}  // namespace vorik
