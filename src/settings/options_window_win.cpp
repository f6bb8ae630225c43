#include "settings/options_window_win.h"

#include <array>
#include <cwchar>
#include <iterator>
#include <optional>

#include "common/image_format.h"
#include "common/rounding.h"
#include "settings/options_place.h"
#include "win/app_icon.h"
#include "win/controls.h"
#include "win/dpi.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "win/text.h"

namespace vorik {
namespace {

using namespace options_id;

constexpr wchar_t kOptionsClass[] = L"VorikOptions";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;  // fixed single border, close box only
constexpr float kClientWidth = 8775;
constexpr float kClientHeight = 6855;
constexpr float kFontTwips[] = {315};           // 15.75 points, every control's
constexpr wchar_t kFontFace[] = L"MS PGothic";  // the English name every system matches
constexpr wchar_t kMoveHint[] = L"ウィンドウはキーボードのカーソルキーで移動できます";

enum class Kind { Group, Label, Edit, Button, Radio, Check, Combo, BorderLabel };

struct OptionsControl {
    int id;
    Kind kind;
    const wchar_t* text;
    const Box* group;  // the group box it sits in, or null for the window itself
    Box box;           // twips, relative to its group box
};

constexpr Box kSizeAndPlaceGroup{120, 120, 4215, 5535};
constexpr Box kLogGroup{4440, 120, 4215, 2775};
constexpr Box kOtherGroup{4440, 3000, 4215, 2655};

// In tab order; labels first give the boxes after them their names.
constexpr OptionsControl kControls[] = {
    {SizeAndPlaceGroup, Kind::Group, L"ウィンドウサイズ・位置変更", nullptr, kSizeAndPlaceGroup},
    {WidthLabel, Kind::Label, L"横幅", &kSizeAndPlaceGroup, {120, 480, 630, 315}},
    {WidthBox, Kind::Edit, L"", &kSizeAndPlaceGroup, {1320, 480, 1095, 435}},
    {HeightLabel, Kind::Label, L"高さ", &kSizeAndPlaceGroup, {120, 1080, 555, 315}},
    {HeightBox, Kind::Edit, L"", &kSizeAndPlaceGroup, {1320, 1080, 1095, 435}},
    {SizeButton, Kind::Button, L"変更", &kSizeAndPlaceGroup, {2880, 1080, 1095, 495}},
    {LeftLabel, Kind::Label, L"横位置", &kSizeAndPlaceGroup, {120, 1800, 945, 315}},
    {LeftBox, Kind::Edit, L"", &kSizeAndPlaceGroup, {1320, 1800, 1095, 435}},
    {TopLabel, Kind::Label, L"縦位置", &kSizeAndPlaceGroup, {120, 2400, 945, 315}},
    {TopBox, Kind::Edit, L"", &kSizeAndPlaceGroup, {1320, 2400, 1095, 435}},
    {PlaceButton, Kind::Button, L"変更", &kSizeAndPlaceGroup, {2880, 2400, 1095, 495}},
    {CentreButton, Kind::Button, L"中央", &kSizeAndPlaceGroup, {2880, 3000, 1095, 495}},
    {LogGroup, Kind::Group, L"ログモード", nullptr, kLogGroup},
    {PrefixLabel, Kind::Label, L"頭文字", &kLogGroup, {240, 480, 945, 315}},
    {PrefixBox, Kind::Edit, L"", &kLogGroup, {1560, 480, 1935, 435}},
    {ByDateOption, Kind::Radio, L"年月日_時間", &kLogGroup, {240, 1080, 2415, 255}},
    {BySequenceOption, Kind::Radio, L"連番（000）", &kLogGroup, {240, 1560, 2415, 255}},
    {FormatLabel, Kind::Label, L"形式", &kLogGroup, {240, 2040, 630, 315}},
    {FormatList, Kind::Combo, L"", &kLogGroup, {1560, 2040, 1935, 435}},
    {OtherGroup, Kind::Group, L"その他", nullptr, kOtherGroup},
    {CheckViewer, Kind::Check, L"ビューアを起動しない", &kOtherGroup, {240, 480, 3855, 255}},
    {CheckKeyPad, Kind::Check, L"キーパッドを起動しない", &kOtherGroup, {240, 960, 3615, 255}},
    {CheckSound, Kind::Check, L"コピー時に音を鳴らさない", &kOtherGroup, {240, 1440, 3855, 255}},
    {GridSpacingLabel, Kind::Label, L"グリッド表示時の間隔", &kOtherGroup, {240, 1920, 2880, 315}},
    {GridSpacingBox, Kind::Edit, L"", &kOtherGroup, {3240, 1920, 735, 435}},
    {DpiReportLabel, Kind::BorderLabel, L"", nullptr, {120, 5760, 8535, 975}},
};

bool IsTransparentLabel(int id) {
    return id >= WidthLabel && id <= GridSpacingLabel;
}

constexpr const wchar_t* ClassOf(Kind kind) {
    switch (kind) {
        case Kind::Label:
        case Kind::BorderLabel: return L"STATIC";
        case Kind::Edit: return L"EDIT";
        case Kind::Combo: return L"COMBOBOX";
        default: return L"BUTTON";
    }
}

constexpr DWORD StyleOf(const OptionsControl& entry) {
    // Each control starts a group of its own, except that the two option buttons form one.
    DWORD group = entry.id == BySequenceOption ? 0 : WS_GROUP;
    DWORD style = WS_CHILD | WS_VISIBLE | group;
    switch (entry.kind) {
        case Kind::Group: return style | BS_GROUPBOX;
        case Kind::Label: return style | SS_LEFT | SS_NOPREFIX;
        case Kind::BorderLabel: return style | WS_BORDER | SS_LEFT | SS_NOPREFIX;
        case Kind::Edit: return style | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
        case Kind::Button: return style | WS_TABSTOP | BS_PUSHBUTTON;
        case Kind::Radio: return style | (group ? WS_TABSTOP : 0) | BS_AUTORADIOBUTTON;
        case Kind::Check: return style | WS_TABSTOP | BS_AUTOCHECKBOX;
        case Kind::Combo: return style | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    }
    return style;
}

// The controls as the shared layout takes them: boxes in the window's client area.
constexpr std::array<ControlSpec, std::size(kControls)> MakeTable() {
    std::array<ControlSpec, std::size(kControls)> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const OptionsControl& entry = kControls[i];
        Box box = entry.box;
        if (entry.group) {
            box.left += entry.group->left;
            box.top += entry.group->top;
        }
        table[i] = {entry.id, ClassOf(entry.kind), entry.text, StyleOf(entry),
                    entry.kind == Kind::Edit ? DWORD{WS_EX_CLIENTEDGE} : 0u, box, 0,
                    // A drop-down list's height includes its list; the closed box follows the font.
                    entry.kind == Kind::Combo ? 1 + static_cast<int>(kFormatCount) : 1,
                    entry.kind == Kind::Label};  // the labels size themselves to their text
    }
    return table;
}
constexpr auto kTable = MakeTable();

// Where the window opens now: on the primary monitor as it is at this moment, at its scale.
struct Opening {
    Scale scale;
    ScaledForm::Place place;
};
Opening OpeningNow() {
    MonitorArea primary;
    if (const std::optional<MonitorArea> m = PrimaryMonitorArea()) {
        primary = *m;
    } else {  // no numbers from the system: the primary screen's size, all of it work area
        primary.monitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        primary.work = primary.monitor;
    }
    return {ScaleOfMonitorAt(POINT{primary.work.left, primary.work.top}),
            [primary](const Scale&, PixelSize outer) {
                const PixelBounds b = OptionsWindowPlace(primary, outer);
                return PixelPoint{b.left, b.top};
            }};
}

void SetText(HWND control, const std::wstring& text) {
    // Unchanged text is not put back: each putting back is a change with its handlers.
    if (WindowText(control) != text) SetWindowTextW(control, text.c_str());
}

bool Ticked(HWND control) {
    return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetTicked(HWND control, bool on) {
    SendMessageW(control, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

OptionsWindow::OptionsWindow() : form_({kClientWidth, kClientHeight}, kStyle) {}

bool OptionsWindow::Create(HINSTANCE instance, OptionsHost& host, HWND frame) {
    if (hwnd_) return true;
    host_ = &host;
    if (!RegisterClassOnce(instance, kOptionsClass, 0, GetSysColorBrush(COLOR_BTNFACE))) {
        return false;
    }
    // Made where it first opens; each showing places it again (ShowModal).
    const Opening at = OpeningNow();
    const PixelBounds r = form_.BoundsAt(at.scale, at.place);
    if (!CreateWindowFor(0, kOptionsClass, L"オプション", kStyle, r.left, r.top, r.width, r.height,
                         nullptr, nullptr, instance)) {
        return false;
    }
    form_.Made(hwnd_, at.scale, at.place, instance, kTable, kFontTwips, kFontFace);
    SetUpControls();
    ShowValues();
    if (frame) UseIconsOf(hwnd_, frame);
    return true;
}

void OptionsWindow::SetUpControls() {
    // The group boxes lie under everything they hold.
    for (const OptionsControl& entry : kControls) {
        if (entry.kind == Kind::Group) {
            SetWindowPos(Control(entry.id), HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
    for (const wchar_t* format : kFormatExtensions) {
        SendMessageW(Control(FormatList), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(format));
    }
}

void OptionsWindow::SetDpiReport(const std::wstring& text) {
    if (hwnd_) SetWindowTextW(Control(DpiReportLabel), text.c_str());
}

void OptionsWindow::ShowValues() {
    if (!hwnd_) return;
    // Copied first: each text put into a box comes back into the record through its handler.
    Options values = Values();
    // The size and place boxes show the frame's numbers as its last layout pass left them.
    const CaptureNumbers n = host_->FrameNumbers();
    SetText(Control(WidthBox), std::to_wstring(n.width));
    SetText(Control(HeightBox), std::to_wstring(n.height));
    SetText(Control(LeftBox), std::to_wstring(n.left));
    SetText(Control(TopBox), std::to_wstring(n.top));
    SetText(Control(PrefixBox), values.prefix);
    OnPrefixChange();  // also when the text was already there, unfiltered
    SetTicked(Control(ByDateOption), values.logNaming.byDate);
    SetTicked(Control(BySequenceOption), values.logNaming.bySequence);
    SendMessageW(Control(FormatList), CB_SETCURSEL, static_cast<int>(values.logFormat), 0);
    // Ticked means "do not start" and "no sound".
    SetTicked(Control(CheckViewer), !values.showViewer);
    SetTicked(Control(CheckKeyPad), !values.showKeyPad);
    SetTicked(Control(CheckSound), !values.playSound);
    SetText(Control(GridSpacingBox), values.gridSpacing);
}

void OptionsWindow::ShowModal() {
    if (!hwnd_) return;
    ShowValues();  // the frame and the viewer change the record while the window is hidden
    // Placed anew each time: the monitor it last stood on may be gone, or its work area changed.
    const Opening at = OpeningNow();
    form_.MoveTo(at.scale, at.place);
    vorik::ShowModal(hwnd_);
}

void OptionsWindow::OnCommand(int id, int code) {
    Options& values = Values();
    // The size and place boxes keep their texts for the buttons to read.
    if (id == PrefixBox && code == EN_CHANGE) {
        OnPrefixChange();
    } else if (id == GridSpacingBox && code == EN_CHANGE) {
        values.gridSpacing = WindowText(Control(id));
    } else if ((id == SizeButton || id == PlaceButton || id == CentreButton) &&
               code == BN_CLICKED) {
        OnFrameButton(id);
    } else if ((id == ByDateOption || id == BySequenceOption) && code == BN_CLICKED) {
        values.logNaming.byDate = Ticked(Control(ByDateOption));
        values.logNaming.bySequence = Ticked(Control(BySequenceOption));
    } else if (id == FormatList && code == CBN_SELCHANGE) {
        // CB_ERR when nothing is picked: only a listed format is taken, as formats index tables.
        const LRESULT pick = SendMessageW(Control(id), CB_GETCURSEL, 0, 0);
        if (pick >= 0 && pick < static_cast<LRESULT>(kFormatCount))
            values.logFormat = static_cast<ImageFormat>(pick);
    } else if (id == CheckViewer && code == BN_CLICKED) {
        values.showViewer = !Ticked(Control(id));
    } else if (id == CheckKeyPad && code == BN_CLICKED) {
        values.showKeyPad = !Ticked(Control(id));
    } else if (id == CheckSound && code == BN_CLICKED) {
        values.playSound = !Ticked(Control(id));
    }
}

void OptionsWindow::OnFrameButton(int id) {
    auto moveHint = [this] { ShowMessage(hwnd_, kMoveHint, host_->FrameCaption().c_str(), MB_OK); };
    bool done = false;
    if (id == SizeButton) {
        // Read here once; a refused box never reaches the frame.
        const std::optional<SizeBoxes> size =
            ReadSizeBoxes(WindowText(Control(WidthBox)), WindowText(Control(HeightBox)));
        done = size && host_->RequestCaptureSize(size->width, size->height);
    } else if (id == PlaceButton) {
        const PlaceBoxes place =
            ReadPlaceBoxes(WindowText(Control(LeftBox)), WindowText(Control(TopBox)));
        done = host_->RequestPlace(place.left, place.top, moveHint);
    } else {
        done = host_->RequestCentre(moveHint);
    }
    // A refused input (beyond 32 bits) leaves the frame as it is, and the window stays for a fix.
    if (!done) {
        MessageBeep(MB_ICONWARNING);
        return;
    }
    Hide();
}

void OptionsWindow::OnPrefixChange() {
    HWND box = Control(PrefixBox);
    std::wstring text = WindowText(box);
    std::wstring filtered = FilterPrefix(text);
    if (filtered != text) {
        DWORD start = 0, end = 0;
        SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        // Putting it back is a change too; the nested run finds nothing left to replace.
        SetWindowTextW(box, filtered.c_str());
        // The length is unchanged, so typing goes on where it was.
        SendMessageW(box, EM_SETSEL, start, end);
    }
    Values().prefix = filtered;
}

void OptionsWindow::OnClose() {
    // Refused: the window only hides and lives until the program ends.
    Hide();
    host_->ApplyStartupSwitches();
}

LRESULT OptionsWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (LRESULT result; form_.HandleMessage(msg, wp, lp, result)) return result;
    switch (msg) {
        case WM_COMMAND:
            if (lp) OnCommand(LOWORD(wp), HIWORD(wp));
            return 0;  // Enter and Esc from the dialog keys do nothing
        case WM_CTLCOLORSTATIC: {
            auto control = reinterpret_cast<HWND>(lp);
            if (!IsTransparentLabel(GetDlgCtrlID(control))) break;
            // The labels are transparent: the group box's face shows through.
            SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
            return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        }
        case WM_ACTIVATE:
            // As a dialog does: the focus goes back to the control that had it.
            if (LOWORD(wp) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(hwnd_, focus)) focus_ = focus;
            } else {
                SetFocus(focus_ ? focus_ : Control(WidthBox));
            }
            return 0;
        case WM_CLOSE: OnClose(); return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace vorik
