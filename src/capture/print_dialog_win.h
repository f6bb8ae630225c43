// The print dialog: picks the current printer and the number of copies. Created at the first
// P command, then only hidden and shown again.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/geometry.h"
#include "win/base_window.h"
#include "win/scaled_form.h"

namespace vorik {

namespace print_id {
// Print and Cancel answer Enter and Esc.
inline constexpr int PrintButton = IDOK, CancelButton = IDCANCEL;
inline constexpr int PrinterLabel = 301, CopiesLabel = 302;
inline constexpr int PrinterList = 303;
// The red hint and the properties button share 305 (304 is free). A lookup by id finds the hint,
// made first, so the button is never looked up; its clicks still come as 305, and the hint (no
// SS_NOTIFY) sends none.
inline constexpr int BorderlessHint = 305;
inline constexpr int PropertiesButton = 305;
inline constexpr int CopiesBox = 306;
inline constexpr int CopiesUpArrow = 307, CopiesDownArrow = 308;
// Hidden: "0" print or "1" cancel once the dialog is answered, for other programs to read.
inline constexpr int AnswerLabel = 309;
}  // namespace print_id

enum class PrintChoice { Print, Cancel };

class PrintDialog : public BaseWindow<PrintDialog> {
  public:
    PrintDialog();
    ~PrintDialog() { DestroyOwnWindow(); }
    // Creates the window at its place on the primary screen, at that screen's scale, and runs the
    // load once: the printer list and the remembered choice. settingsFolder holds the choice file.
    bool Create(HINSTANCE instance, const std::wstring& settingsFolder, HWND owner);
    // Modal; true when the user asked to print.
    bool ShowModal();
    // Ends the modal run with the user's answer, which the hidden label also shows ("0" print,
    // "1" cancel) for other programs to read.
    void ClosePrintDialog(PrintChoice choice);

    const std::wstring& CurrentPrinter() const { return current_; }
    std::wstring CopiesText() const;

    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  private:
    HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
    void Load();
    std::wstring ChoiceFilePath() const;
    std::wstring SelectedPrinter() const;
    void FollowCopiesBox();
    void OnListClick();
    void OnCopies(int id);  // the up and down arrows
    void OnProperties();
    void OnCommand(int id, int code);

    std::wstring settingsFolder_;
    std::wstring current_;               // the printer printing goes to
    std::optional<PrintChoice> choice_;  // this modal run's answer, once given
    ScaledForm form_;                    // its scale and its controls
};

}  // namespace vorik
