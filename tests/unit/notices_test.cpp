// What screen readers are told after each command, and that nothing is made for them while none
// runs.
#include "app/notices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "frame_fakes.h"

namespace vorik {
namespace {

using testing::FrameUnderTest;
using Notices = std::vector<std::wstring>;

// Sends the key through the command dispatcher, as the frame's key handler would; a shift of 0
// means no modifier.
void Press(FrameUnderTest& f, int16_t key, int16_t shift = 0) {
    f.commands.KeyCommand(key, shift);
}
// One CountdownTick per second of the count. After T, five ticks announce 4, 3, 2 and 1 and then
// make the capture.
void Count(FrameUnderTest& f, int ticks) {
    for (int i = 0; i < ticks; ++i)
        f.commands.CountdownTick();
}

// One scenario: `run` acts on a freshly laid-out frame, and `want` lists the notices in order
// while a screen reader is on. The second test replays the same runs and expects no notice at all.
struct Case {
    const char* what;
    std::function<void(FrameUnderTest&)> run;
    Notices want;
};

// A full path: the expected notices keep only the part after the last backslash.
const std::wstring kLogFile = L"C:\\Vorik_Data\\cap240315_142530.png";

const Case kCases[] = {
    {"C", [](auto& f) { Press(f, key::C); }, {L"コピーしました 640x480"}},
    {"Shift+C, without sound or viewer",
     [](auto& f) {
         // The comma operator sets both options in one statement. The notice matches plain C, so
         // it does not depend on sound or viewer.
         f.options.playSound = false, f.options.showViewer = false;
         Press(f, key::C, kShift);
     },
     {L"コピーしました 640x480"}},
    {"C on a smaller area: its own size",
     [](auto& f) {
         // The window shrinks by 16 x 47 from the default case's 640 x 480 area; after
         // ResizeLayout the notice reports the capture area, 100x80, not the window's size.
         f.window.width = 116, f.window.height = 127;
         f.logic.ResizeLayout();
         Press(f, key::C);
     },
     {L"コピーしました 100x80"}},
    // The clipboard's refusal and a screen that could not be copied have their message boxes.
    {"C, the clipboard busy",
     [](auto& f) {
         // The fake clipboard refuses the copy; the expected list is empty because a message box
         // covers this case.
         f.effects.clipboardResult = false;
         Press(f, key::C);
     },
     {}},
    {"C, the screen not copied",
     [](auto& f) {
         f.effects.captureResult = false;
         Press(f, key::C);
     },
     {}},
    {"C in log mode: the copy and the file in one notice",
     [](auto& f) {
         // Log mode is set before the key press so that the capture also goes to the log;
         // savedPath is the name the fake log reports.
         f.commands.SetLogMode(1);
         f.effects.savedPath = kLogFile;
         Press(f, key::C);
     },
     {L"コピーしました 640x480、ログに保存しました cap240315_142530.png"}},
    {"C in log mode, the clipboard busy: the file alone",
     [](auto& f) {
         f.commands.SetLogMode(1);
         f.effects.savedPath = kLogFile;
         // With the clipboard refused, only the log half of the joined notice remains.
         f.effects.clipboardResult = false;
         Press(f, key::C);
     },
     {L"ログに保存しました cap240315_142530.png"}},
    {"C in log mode, the file not written",
     [](auto& f) {
         // No savedPath is set, so the log reports no file and only the copy is told.
         f.commands.SetLogMode(1);
         Press(f, key::C);
     },
     {L"コピーしました 640x480"}},
    {"C in log mode, no free name: the copy, after the options window",
     [](auto& f) {
         f.commands.SetLogMode(1);
         f.effects.logResult = false;
         Press(f, key::C);
     },
     {L"コピーしました 640x480"}},
    {"T: the start, each second, the capture; never the log",
     [](auto& f) {
         // Log mode is on and a path is set, yet the list ends with the copy notice: a timed
         // capture never tells of the log.
         f.commands.SetLogMode(1);
         f.effects.savedPath = kLogFile;
         Press(f, key::T);
         Count(f, 5);
     },
     {L"5 秒後にコピーします", L"4 秒前", L"3 秒前", L"2 秒前", L"1 秒前",
      L"コピーしました 640x480"}},
    {"T again restarts the count",
     [](auto& f) {
         // Two ticks leave the count at 3. Shift+T starts over with the 5-second notice, and one
         // more tick gives 4.
         Press(f, key::T);
         Count(f, 2);
         Press(f, key::T, kShift);
         Count(f, 1);
     },
     {L"5 秒後にコピーします", L"4 秒前", L"3 秒前", L"5 秒後にコピーします", L"4 秒前"}},
    {"S saved: the file's name",
     [](auto& f) {
         f.effects.savedPath = L"C:\\Users\\me\\shot.png";
         Press(f, key::S);
     },
     {L"保存しました shot.png"}},
    {"S cancelled", [](auto& f) { Press(f, key::S); }, {}},
    {"L twice",
     [](auto& f) {
         // L toggles log mode: the first press turns it on, the second turns it off.
         Press(f, key::L);
         Press(f, key::L);
     },
     {L"ログモード開始", L"ログモード終了"}},
    {"P, G, O, W, H, V, Esc, Home, F and the arrows tell nothing",
     [](auto& f) {
         // A path is set so that any command that did save would have a name to report; the
         // expected list stays empty all the same.
         f.effects.savedPath = kLogFile;
         for (int16_t k : {key::P, key::G, key::O, key::W, key::H, key::V, key::Esc, key::Home,
                           key::F, key::Left, key::Up})
             Press(f, k);
         Press(f, key::F, kShift);
     },
     {}},
};

TEST(Notices, WhichNoticeFollowsWhichCommand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FrameUnderTest f;
        // The layout runs before the case so that the capture area has its 640x480 size before any
        // command.
        f.logic.ResizeLayout();
        // Set before the run, so that every command sees the screen reader.
        f.effects.screenReader = true;
        c.run(f);
        // The vectors are compared whole, so the order, the count and the exact text all matter.
        EXPECT_EQ(f.effects.notices, c.want);
    }
}

// Without a screen reader the same commands make no notice and ask for no file name.
TEST(Notices, NoneAreMadeWithoutAScreenReader) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        FrameUnderTest f;
        f.logic.ResizeLayout();
        c.run(f);
        EXPECT_EQ(f.effects.notices, Notices{});
        // With no screen reader, no command asks the fake for a saved path: the file name is
        // looked up only to be told.
        EXPECT_EQ(f.effects.savedPathAsked, 0);
    }
}

// Told once the picture has been handed on: after the clipboard, the viewer and the log file.
TEST(Notices, ComeAfterTheHandOff) {
    FrameUnderTest f;
    f.logic.ResizeLayout();
    f.effects.screenReader = true;
    f.commands.SetLogMode(1);
    Press(f, key::C);
    // "notice" must come last, after the sound, the capture, the clipboard, the viewer and the log
    // save.
    EXPECT_EQ(f.effects.calls, (std::vector<std::string>{"sound", "capture 0", "clipboard",
                                                         "viewer", "log save", "notice"}));
}

TEST(Notices, Texts) {
    // The flag picks shown or hidden; Shift switches the text to the centre lines; Ctrl leaves the
    // text unchanged.
    EXPECT_EQ(notice::Grid(true, 0), L"グリッド表示");
    EXPECT_EQ(notice::Grid(false, 0), L"グリッド非表示");
    EXPECT_EQ(notice::Grid(true, kShift), L"中心線表示");
    EXPECT_EQ(notice::Grid(false, kShift | kCtrl), L"中心線非表示");
    EXPECT_EQ(notice::Grid(true, kCtrl), L"グリッド表示");  // Ctrl only turns it blue
    // When nothing was copied and no file was given, the text is empty and there is nothing to
    // tell; an empty saved path also gives an empty text.
    EXPECT_EQ(notice::Captured(false, 640, 480, L""), L"");
    EXPECT_EQ(notice::Saved(L""), L"");
    struct Name {
        const wchar_t* path;
        const wchar_t* name;
    } names[] = {
        {L"C:\\a\\b.png", L"b.png"},
        {L"b.png", L"b.png"},
        {L"Z:/tmp/x y.bmp", L"x y.bmp"},
        {L"\\\\server\\share\\c.jpg", L"c.jpg"},
    };
    // The name is whatever follows the last backslash or slash, so a bare name comes back
    // unchanged and a network path ends at its file.
    for (const Name& n : names)
        EXPECT_EQ(notice::FileNameOf(n.path), n.name) << n.path;
}

}  // namespace
}  // namespace vorik
