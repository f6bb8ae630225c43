// Child controls made from a table of design boxes in twips, at the display scale.
#pragma once

#include <windows.h>

#include "common/geometry.h"
#include "common/scale.h"

namespace vorik {

struct ChildControl {
    int id;
    const wchar_t* className;  // STATIC, EDIT, BUTTON, COMBOBOX
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    Box box;       // twips, relative to the parent's client area
    int rows = 1;  // a drop-down list's height is rows times its box, to leave room for the list
};

// The control with its font; null when it could not be made.
HWND CreateChild(HWND parent, HINSTANCE instance, const ChildControl& control, const Scale& scale,
                 HFONT font);

// Sizes a label to its text as drawn in dc (with the label's font selected).
void FitToText(HWND control, HDC dc, const wchar_t* text);

}  // namespace vorik
