// A picture that acts as several buttons, made readable to screen readers and automation: the
// window answers WM_GETOBJECT with an IAccessible whose children are its buttons.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/accessible_button.h"

namespace vorik {

// {618736E0-3C3D-11CF-810C-00AA00389B71}, spelled out: the constant in some import libraries is
// not the one the accessibility runtime answers to.
inline constexpr GUID kIidAccessible = {
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// Posted to the window by a default action: wParam the button's index. The action runs from the
// window's own queue, so the client's call returns at once (a button may end the program).
inline constexpr UINT kMsgAccessiblePress = WM_APP + 0x48;

// What the window tells about its buttons, read afresh at each question.
class AccessibleButtonsSource {
  public:
    virtual ~AccessibleButtonsSource() = default;
    virtual std::wstring GroupName() const = 0;
    virtual std::vector<AccessibleButton> Buttons() const = 0;
    // The button's click, on receipt of kMsgAccessiblePress.
    virtual void Press(int index) = 0;
    // A window that only draws: shown to no one, without children.
    virtual bool Hidden() const { return false; }
};

// The window's end of the link: one object per window, made at the first question. The object
// may outlive the window in a client's hands; once the window is destroyed it answers
// RPC_E_DISCONNECTED and never reaches the source again.
class AccessibleButtonsLink {
  public:
    AccessibleButtonsLink() = default;
    ~AccessibleButtonsLink() { Disconnect(); }
    AccessibleButtonsLink(const AccessibleButtonsLink&) = delete;
    AccessibleButtonsLink& operator=(const AccessibleButtonsLink&) = delete;

    void SetSource(AccessibleButtonsSource* source) { source_ = source; }
    // WM_GETOBJECT: the object for OBJID_CLIENT; 0 for anything else, or without a source, so
    // that the system's own answer stands.
    LRESULT OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp);
    // kMsgAccessiblePress.
    void OnPress(WPARAM index);
    // On WM_DESTROY of the window that answered.
    void Disconnect();

  private:
    AccessibleButtonsSource* source_ = nullptr;
    class ButtonsAccessible* object_ = nullptr;
};

}  // namespace vorik
