#include "app/app_win.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <algorithm>
#include <variant>

#include "app/notices.h"
#include "capture/print_win.h"
#include "common/leading_number.h"
#include "frame/frame_ids.h"
#include "settings/folders_win.h"
#include "settings/settings_file_win.h"
#include "version.h"
#include "win/files.h"
#include "win/input.h"
#include "win/modal.h"
#include "win/monitors.h"
#include "win/program_folder.h"

namespace vorik {
namespace {

// After L, watches for the shell's folder window. A timer, because no message tells the frame
// that another program's window came to the front; it is bounded: it stops by itself within
// FolderFocusWatch::kMaxTicks looks, and never runs at rest.
constexpr UINT_PTR kFolderTimer = Frame::kFirstOwnerTimer;

}  // namespace

int App::Run(HINSTANCE instance) {
    instance_ = instance;
    if (!frame_.Create(instance)) return 1;
    grid_.SetVisibilityListener(
        [this](bool shown, int16_t shift) { OnGridVisibility(shown, shift); });

    // Load sequence: each step that fails is skipped and the next one runs.
    ResolveSettingsFolder(frame_.Hwnd(), folders_);
    frame_.InitDisplayScale();
    // Created hidden now, shown modally when asked for.
    (void)optionsWindow_.Create(instance, *this, frame_.Hwnd());
    frame_.InitFrameColours();
    frame_.SetDesignBounds();
    if (!FileExists(folders_.settingsFilePath)) {
        Welcome();
    } else {
        LoadSettings();
        CorrectOffScreen();
    }
    // The report is set again each time the window opens: the frame's scale may change.
    optionsWindow_.SetDpiReport(logic_.DpiReportText());
    if (options_.showViewer) ShowViewer();
    if (options_.showKeyPad) StartKeyPad();
    ResolveLogBaseFolder(folders_);
    frame_.Show(startState_);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// ---- Start-up and exit

void App::Welcome() {
    options_.prefix.clear();
    options_.logNaming = LogNaming{};
    ShowMessage(frame_.Hwnd(),
                L"この度は Tollup♪ Vorik をダウンロードありがとうございます\r\n"
                L"説明書をよくお読みの上、ご使用ください",
                frame_.Caption().c_str(), MB_OK | MB_ICONINFORMATION);
    OpenHelp();
}

void App::CorrectOffScreen() {
    // Wherever some of it is on a monitor, the frame is where the user left it.
    const StartPlace start = StartPlaceOf(savedFrame_, ScaledDesk());
    frame_.TakeScaleOfSavedPlace(start.scale);
    frame_.SetOuterBounds(start.bounds);
    // A size from the file below the frame's minimum would leave a frame that is not laid out.
    logic_.ClampToMinimum();
}

std::vector<ScaledMonitor> App::ScaledDesk() const {
    std::vector<ScaledMonitor> monitors = ScaledMonitors();
    // None listed (the walk failed): the primary screen at the frame's scale.
    if (monitors.empty()) {
        monitors.push_back({{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                            logic_.GetScale(),
                            true});
    }
    return monitors;
}

SettingsData App::CurrentSettings() const {
    SettingsData data;
    // Minimised or maximised, the file keeps the bounds the frame comes back to; the state line
    // says how it was shown. In twips at the desk's scale, the same for every monitor, so that
    // the numbers name one place and the next start gives the same pixels.
    const Box normal = SavedFrameBounds(frame_.NormalBounds(), ScaledDesk());
    data.frameWidth = normal.width;
    data.frameHeight = normal.height;
    data.frameLeft = normal.left;
    data.frameTop = normal.top;
    data.windowState = static_cast<int>(frame_.State());
    data.restoreBounds = savedBounds_;
    if (logic_.RestoreBoundsStored()) {
        const FrameLogic::Bounds& b = logic_.RestoreBounds();
        data.restoreBounds = {b.width, b.height, b.left, b.top};
    }
    data.captureWidthText = std::to_wstring(logic_.Numbers().width);
    data.captureHeightText = std::to_wstring(logic_.Numbers().height);
    data.options = options_;
    return data;
}

void App::LoadSettings() {
    // Every field the file does not hold, or holds badly, keeps its value; so does every field
    // after a failed read.
    SettingsData data = CurrentSettings();
    (void)LoadSettingsFile(folders_.settingsFilePath, data);
    options_ = data.options;
    // Set by the off-screen correction, once the monitor it puts the frame on is known.
    savedFrame_ = {data.frameLeft, data.frameTop, data.frameWidth, data.frameHeight};
    startState_ = WindowStateOfNumber(data.windowState);
    savedBounds_ = data.restoreBounds;
    auto number = [](const KeptNumber& kept) {
        if (const float* f = std::get_if<float>(&kept)) return *f;
        if (const double* d = std::get_if<double>(&kept)) return static_cast<float>(*d);
        return 0.0f;
    };
    logic_.SetRestoreBounds({number(savedBounds_.width), number(savedBounds_.height),
                             number(savedBounds_.left), savedBounds_.top});
}

void App::ExitProgram() {
    // The program ends whether or not the file could be written.
    (void)SaveSettingsFile(folders_.settingsFilePath, CurrentSettings());
    // At once: the other windows' own close handling (the viewer's message) does not run.
    ExitProcess(0);
}

void App::StartKeyPad() {
    auto relay = [this](int16_t code, int16_t shift) { frame_.PressRelay(code, shift); };
    keyPad_.Start(frame_.Hwnd(), relay);
}

// ---- CommandEffects

void App::ShowVersion() {
    std::wstring title = L"バージョン情報 - " + frame_.Caption();
    ShowMessage(frame_.Hwnd(), VersionText(VORIK_VERSION_MAJOR, VORIK_VERSION_MINOR).c_str(),
                title.c_str(), MB_OK | MB_ICONINFORMATION);
}

void App::OpenHelp() {
    // The file goes to its registered handler directly: no command line is built from the path.
    std::wstring folder = ProgramFolder();
    std::wstring page = folder + L"\\help.htm";
    ShellExecuteW(frame_.Hwnd(), nullptr, page.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
}

void App::ShowOptions() {
    optionsWindow_.SetDpiReport(logic_.DpiReportText());  // the frame's scale as it is now
    optionsWindow_.ShowModal();
}

void App::PlayCaptureSound() {
    // Asynchronous: the capture goes on while it plays. A missing file plays the default sound.
    std::wstring sound = ProgramFolder() + L"\\capt.wav";
    PlaySoundW(sound.c_str(), nullptr, SND_ASYNC | SND_FILENAME);
}

bool App::CopyScreen(const CaptureSource& area, int16_t shift, bool handOffNext) {
    return output_.CaptureArea(frame_.Hwnd(), area, shift, handOffNext);
}

bool App::CopyToClipboard() {
    return output_.CopyToClipboard(frame_.Hwnd());
}

void App::SaveAs() {
    output_.SaveCaptureAs(frame_.Hwnd());
}

void App::SwitchLogMode(bool on) {
    output_.SwitchLogMode(frame_.Hwnd(), frame_.Caption(), on);
    if (on) {
        // The shell brings the folder window to the front, whatever show flag it was given, and
        // the keys would go there. It appears some time later: watched for without waiting.
        folderFocus_.Start();
        SetTimer(frame_.Hwnd(), kFolderTimer, FolderFocusWatch::kTickMs, nullptr);
    }
}

void App::OnOwnerTimer(UINT_PTR id) {
    if (id == kFolderTimer) OnFolderFocusTick();
}

void App::OnFolderFocusTick() {
    FrontWindow front = FrontWindow::None;
    HWND window = GetForegroundWindow();
    if (window && window != GetDesktopWindow()) {
        DWORD process = 0;
        wchar_t name[64] = L"";
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId()) {
            front = FrontWindow::Ours;
        } else {
            int length = GetClassNameW(window, name, 64);
            front = IsFolderWindowClass({name, static_cast<size_t>(std::max(length, 0))})
                        ? FrontWindow::Folder
                        : FrontWindow::Other;
        }
    }
    FolderFocusWatch::Step step = folderFocus_.Tick(front);
    if (step == FolderFocusWatch::Step::Stop) KillTimer(frame_.Hwnd(), kFolderTimer);
    // The user's last input (L, then the message's OK) was ours, so the system lets us have the
    // activation back; the folder window stays open behind the frame. A dialog of ours opened
    // meanwhile gets it instead of the frame it disables.
    if (step == FolderFocusWatch::Step::TakeBack) HandFocusTo(frame_.Hwnd());
}

bool App::SaveToLog() {
    return output_.SaveLogCapture(frame_.Hwnd(), frame_.Caption());
}

void App::ShowGrid(const CaptureSource& area, int16_t shift,
                   const std::function<bool()>& copyArea) {
    GridRequest request{.area = area,
                        .shift = shift,
                        .interval = LeadingNumber(options_.gridSpacing),
                        .scale = logic_.GetScale(),
                        .frameClientWidth = frame_.ClientWidth(),
                        .frameClientHeight = frame_.ClientHeight()};
    grid_.ShowGridOverlay(frame_.Hwnd(), request, copyArea, output_.Surfaces());
}

bool App::Print() {
    HWND frame = frame_.Hwnd();
    if (!printDialog_.Create(instance_, folders_.settingsFolder, frame)) {
        return true;  // no dialog: the step is skipped, and nothing can be printed without it
    }
    if (!printDialog_.ShowModal()) return false;
    const CaptureSurfaces& capture = output_.Surfaces();
    {
        KeptActivation kept;  // taken back once the block below has enabled our windows
        // A printer that asks for a file name (the system's PDF and XPS printers) shows its own
        // prompt during the job; it belongs to no window of ours and would stay behind the
        // always-on-top frame and key pad.
        TopmostPause pause({frame, keyPad_.Hwnd()});
        // The job is a modal state: no command, and no close, may start in the middle of it.
        ModalBlock block;
        vorik::PrintCapture(printDialog_.CurrentPrinter(), capture.Image(), capture.Width(),
                            capture.Height(), logic_.GetScale().Dpi(), printDialog_.CopiesText());
    }
    return true;
}

void App::ShowViewer() {
    const CaptureSurfaces& capture = output_.Surfaces();
    viewer_.ShowViewer(frame_.Hwnd(), capture.Image(), capture.Width(), capture.Height());
}

void App::Announce(const std::wstring& text) {
    // Inside the capture area's window, which the frame's shape cuts out of the screen.
    HWND area = GetDlgItem(frame_.Hwnd(), frame_id::CaptureArea);
    notices_.Announce(area ? area : frame_.Hwnd(), text);
}

void App::OnGridVisibility(bool shown, int16_t shift) {
    if (ScreenReaderRunning()) Announce(notice::Grid(shown, shift));
}

bool App::AskMoveTopLeft() {
    return ShowMessage(frame_.Hwnd(), L"ウィンドウを左上に移動しますか?", frame_.Caption().c_str(),
                       MB_YESNO) == IDYES;
}

// ---- OptionsHost

std::vector<PixelBounds> App::MonitorBounds() const {
    return MonitorRects(ScaledDesk());
}

bool App::RequestCaptureSize(int32_t width, int32_t height) {
    return logic_.RequestCaptureSize(width, height, MonitorBounds());
}

bool App::RequestPlace(double left, double top, const std::function<void()>& moveHint) {
    return logic_.RequestPlace(left, top, MonitorBounds(), moveHint);
}

bool App::RequestCentre(const std::function<void()>& moveHint) {
    return logic_.RequestCentre(MonitorBounds(), moveHint);
}

void App::ApplyStartupSwitches() {
    // Closing the viewer runs its own close handling; showing it does not refit its picture.
    if (!options_.showViewer) {
        viewer_.Close();
    } else {
        viewer_.ShowPlain(frame_.Hwnd());
    }
    if (!options_.showKeyPad) {
        keyPad_.Unload();
    } else {
        StartKeyPad();  // also shows one that is already there
    }
}

}  // namespace vorik
