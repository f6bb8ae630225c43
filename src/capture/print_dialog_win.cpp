#include "capture/print_dialog_win.h"

#include <winspool.h>

#include <array>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "capture/print_rules.h"
#include "common/leading_number.h"
#include "common/rounding.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/modal.h"
#include "win/text.h"

namespace vorik {
namespace {

using namespace print_id;

constexpr wchar_t kPrintClass[] = L"VorikPrint";
constexpr wchar_t kCaption[] = L"印刷";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed single border, close box only
constexpr float kLeft = 45, kTop = 555, kWidth = 5415, kHeight = 3210;  // client, twips
constexpr wchar_t kFontFace[] = L"MS PGothic";  // the English name every system matches
// The fonts by height: 14.25 points for the list and the copies box, 6 for the arrows, 9 for the
// labels and buttons.
enum FontIndex { ListFont, ArrowFont, PlainFont };
constexpr float kFontTwips[] = {285, 120, 180};
constexpr wchar_t kNoPrinter[] =
    L"プリンタが接続されていないか、プリンタドライバがインストールされていません";

enum class Kind { Label, RedLabel, HiddenLabel, Combo, Edit, Button, DefaultButton, Arrow };

struct PrintControl {
    int id;
    Kind kind;
    const wchar_t* text;
    Box box;  // twips
};

// In tab order.
constexpr PrintControl kControls[] = {
    {PrinterLabel, Kind::Label, L"プリンタ名", {960, 480, 765, 180}},
    {PrinterList, Kind::Combo, L"", {960, 720, 3495, 405}},
    {BorderlessHint,
     Kind::RedLabel,
     L"プリンタがフチなし印刷に対応している場合、フチなし印刷は解除しておいて下さい→",
     {360, 1200, 3450, 420}},
    {PropertiesButton, Kind::Button, L"プロパティ", {3840, 1200, 1215, 375}},
    {CopiesLabel, Kind::Label, L"印刷部数", {960, 1920, 720, 180}},
    {CopiesBox, Kind::Edit, L"1", {1800, 1920, 615, 420}},
    {CopiesUpArrow, Kind::Arrow, L"▲", {2400, 1920, 495, 210}},
    {CopiesDownArrow, Kind::Arrow, L"▼", {2400, 2130, 495, 210}},
    {PrintButton, Kind::DefaultButton, L"印刷開始", {2640, 2520, 1215, 495}},
    {CancelButton, Kind::Button, L"キャンセル", {3960, 2520, 1215, 495}},
    {AnswerLabel, Kind::HiddenLabel, L"*", {2040, 2640, 90, 180}},
};

constexpr const wchar_t* ClassOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
        case Kind::RedLabel:
        case Kind::HiddenLabel: return L"STATIC";
        case Kind::Combo: return L"COMBOBOX";
        case Kind::Edit: return L"EDIT";
        default: return L"BUTTON";
    }
}

constexpr DWORD StyleOf(Kind kind) {
    DWORD style = WS_CHILD | WS_GROUP;
    switch (kind) {
        case Kind::Label:
        case Kind::RedLabel: return style | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
        case Kind::HiddenLabel: return style | SS_LEFT | SS_NOPREFIX;
        case Kind::Combo: return style | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
        case Kind::Edit: return style | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        case Kind::DefaultButton: return style | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
        default: return style | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    }
}

constexpr int FontOf(Kind kind) {
    return kind == Kind::Combo || kind == Kind::Edit ? ListFont
           : kind == Kind::Arrow                     ? ArrowFont
                                                     : PlainFont;
}

// The controls as the shared layout takes them.
constexpr std::array<ControlSpec, std::size(kControls)> MakeTable() {
    std::array<ControlSpec, std::size(kControls)> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const PrintControl& entry = kControls[i];
        table[i] = {entry.id, ClassOf(entry.kind), entry.text, StyleOf(entry.kind),
                    entry.kind == Kind::Edit ? DWORD{WS_EX_CLIENTEDGE} : 0u, entry.box,
                    FontOf(entry.kind),
                    entry.kind == Kind::Combo ? 8 : 1,  // the drop-down list's room
                    // The plain labels size themselves to their text.
                    entry.kind == Kind::Label || entry.kind == Kind::HiddenLabel};
    }
    return table;
}
constexpr auto kTable = MakeTable();

// The device names of the system's printers, in the system's order.
std::vector<std::wstring> PrinterNames() {
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, count = 0;
    EnumPrintersW(flags, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<std::wstring> names;
    if (needed == 0) return names;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return names;
    auto* info = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        if (info[i].pPrinterName) names.emplace_back(info[i].pPrinterName);
    }
    return names;
}

std::wstring DefaultPrinter() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return L"";
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return L"";
    name.resize(wcslen(name.c_str()));
    return name;
}

// The program's own file name without its folder and extension.
std::wstring ProgramStem() {
    wchar_t path[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    std::wstring name(path, length);
    size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
    size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name;
}

// The design place at the window's scale.
PixelPoint DesignPlace(const Scale& scale, PixelSize) {
    return scale.ToPixels(TwipPoint{kLeft, kTop});
}

// The scale of the monitor at the design place near the primary screen's top-left corner, as it
// is now (the place at 100 % is on that monitor too).
Scale DesignPlaceScale() {
    const PixelPoint place = Scale().ToPixels(TwipPoint{kLeft, kTop});
    return ScaleOfMonitorAt(POINT{place.x, place.y});
}

}  // namespace

PrintDialog::PrintDialog() : form_({kWidth, kHeight}, kStyle) {}

bool PrintDialog::Create(HINSTANCE instance, const std::wstring& settingsFolder, HWND owner) {
    if (hwnd_) return true;
    settingsFolder_ = settingsFolder;
    if (!RegisterClassOnce(instance, kPrintClass, 0, GetSysColorBrush(COLOR_BTNFACE), nullptr,
                           true)) {
        return false;
    }
    // Made where it first opens; each showing places it again (ShowModal).
    const Scale made = DesignPlaceScale();
    const PixelBounds r = form_.BoundsAt(made, DesignPlace);
    if (!CreateWindowFor(0, kPrintClass, kCaption, kStyle, r.left, r.top, r.width, r.height, owner,
                         nullptr, instance)) {
        return false;
    }
    form_.Made(hwnd_, made, DesignPlace, instance, kTable, kFontTwips, kFontFace);
    SendMessageW(Control(CopiesBox), EM_SETLIMITTEXT, 3, 0);
    Load();
    return true;
}

std::wstring PrintDialog::ChoiceFilePath() const {
    return settingsFolder_ + L"\\tlprt" + ProgramStem();
}

void PrintDialog::Load() {
    current_ = DefaultPrinter();
    std::wstring name = current_;
    // An unreadable choice file counts as none.
    if (std::optional<std::wstring> line = ReadFirstLineAnsi(ChoiceFilePath())) {
        name = ChoiceField(*line);
    }
    HWND list = Control(PrinterList);
    bool found = false;
    std::vector<std::wstring> printers = PrinterNames();
    for (const std::wstring& printer : printers) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printer.c_str()));
        if (printer == name) found = true;
    }
    if (!found) name = current_;
    if (printers.empty()) {
        ShowMessage(hwnd_, kNoPrinter, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // Selected without counting as a click: the choice file changes only when the user picks.
    for (size_t i = 0; i < printers.size(); ++i) {
        if (printers[i] == name) {
            SendMessageW(list, CB_SETCURSEL, i, 0);
            break;
        }
    }
}

bool PrintDialog::ShowModal() {
    if (!hwnd_) return false;
    EnableWindow(Control(CopiesBox), TRUE);
    FollowCopiesBox();
    SetWindowTextW(Control(AnswerLabel), L"*");
    choice_.reset();
    // Placed anew each time, as the options window is: the monitor there may have changed its
    // scale, and the user may have moved the dialog last time.
    form_.MoveTo(DesignPlaceScale(), DesignPlace);
    vorik::ShowModal(hwnd_);
    // A run that ended without an answer of ours takes what the label holds: "1" cancels.
    if (!choice_) {
        choice_ = LeadingNumber(WindowText(Control(AnswerLabel))) == 1 ? PrintChoice::Cancel
                                                                       : PrintChoice::Print;
    }
    return *choice_ == PrintChoice::Print;
}

void PrintDialog::FollowCopiesBox() {
    BOOL enabled = IsWindowEnabled(Control(CopiesBox));
    EnableWindow(Control(CopiesUpArrow), enabled);
    EnableWindow(Control(CopiesDownArrow), enabled);
}

std::wstring PrintDialog::CopiesText() const {
    return WindowText(Control(CopiesBox));
}

std::wstring PrintDialog::SelectedPrinter() const {
    HWND list = Control(PrinterList);
    LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR) return L"";
    LRESULT length = SendMessageW(list, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return L"";
    std::wstring name(length + 1, L'\0');
    LRESULT got = SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(name.data()));
    name.resize(got == CB_ERR ? 0 : got);
    return name;
}

void PrintDialog::OnListClick() {
    // A choice that cannot be written is only not remembered: printing goes on without it.
    (void)WriteFileReplacing(ChoiceFilePath(), ChoiceFileBytes(WideToAnsi(SelectedPrinter())));
}

void PrintDialog::OnCopies(int id) {
    HWND box = Control(CopiesBox);
    std::wstring text = WindowText(box);
    SetWindowTextW(box, (id == CopiesUpArrow ? CopiesUp(text) : CopiesDown(text)).c_str());
    SetFocus(box);
}

void PrintDialog::OnProperties() {
    std::wstring name = SelectedPrinter();
    if (name.empty()) return;
    // Through the spooler rather than the shell's printer command, which some systems lack.
    HANDLE opened = nullptr;
    if (!OpenPrinterW(name.data(), &opened, nullptr)) return;
    PrinterHandle printer(opened);
    PrinterProperties(hwnd_, printer.Get());  // modal: returns when the sheet is closed
}

void PrintDialog::ClosePrintDialog(PrintChoice choice) {
    choice_ = choice;
    SetWindowTextW(Control(AnswerLabel), choice == PrintChoice::Cancel ? L"1" : L"0");
    HWND box = Control(CopiesBox);
    SetWindowTextW(box, CopiesOnClose(WindowText(box)).c_str());
    std::wstring selected = SelectedPrinter();
    if (selected != current_) {
        for (const std::wstring& printer : PrinterNames()) {
            if (printer == selected) {
                current_ = printer;
                break;
            }
        }
    }
    EndModal(hwnd_);
}

void PrintDialog::OnCommand(int id, int code) {
    if (id == PrinterList && code == CBN_SELENDOK) {
        OnListClick();
    } else if ((id == CopiesUpArrow || id == CopiesDownArrow) && code == BN_CLICKED) {
        OnCopies(id);
    } else if (id == PropertiesButton && code == BN_CLICKED) {
        OnProperties();
    } else if (id == PrintButton && code == BN_CLICKED) {
        ClosePrintDialog(PrintChoice::Print);
    } else if (id == CancelButton && code == BN_CLICKED) {
        ClosePrintDialog(PrintChoice::Cancel);
    }
}

LRESULT PrintDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (LRESULT result; form_.HandleMessage(msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_COMMAND: OnCommand(LOWORD(wp), HIWORD(wp)); return 0;
        case WM_CTLCOLORSTATIC: {
            auto control = reinterpret_cast<HWND>(lp);
            auto dc = reinterpret_cast<HDC>(wp);
            // The labels are transparent; the hint is red.
            SetBkMode(dc, TRANSPARENT);
            if (GetDlgCtrlID(control) == BorderlessHint) SetTextColor(dc, RGB(255, 0, 0));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_SIZE:
            // The arrows follow the copies box at every resize, the first showing included.
            FollowCopiesBox();
            break;
        case WM_CLOSE:
            // Refused: the dialog lives on and only hides.
            ClosePrintDialog(PrintChoice::Cancel);
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
