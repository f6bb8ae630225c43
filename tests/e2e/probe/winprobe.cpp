// winprobe: a small console tool for the end-to-end tests. It prints the
// windows of the desktop as JSON and sends or posts messages to windows of
// the program under test, so a test driver running outside of Windows (under
// Wine) can look at and drive the program the way the system sees it.
//
//   winprobe windows [--class NAME] [--title TEXT]   top-level windows + children
//   winprobe click HWND                               post BM_CLICK
//   winprobe command PARENT ID                        post WM_COMMAND/BN_CLICKED
//   winprobe settext HWND TEXT                        send WM_SETTEXT
//   winprobe gettext HWND                             send WM_GETTEXT
//   winprobe send HWND MSG WPARAM LPARAM              send, print the result
//   winprobe post HWND MSG WPARAM LPARAM              post
//   winprobe close HWND                               post WM_CLOSE
//   winprobe setpos HWND X Y WIDTH HEIGHT             SetWindowPos (no z-order change)
//   winprobe placed HWND                              its window rectangle, and Wine's X window
//                                                     for it ("xid", 0 when there is none)
//   winprobe cursor                                   cursor position
//   winprobe focus                                    foreground/active/focus/capture
//   winprobe dpi                                      the system DPI
//   winprobe monitors                                 each monitor's rectangle and work area
//   winprobe syscolor INDEX                           GetSysColor as [r,g,b]
//   winprobe textsize FACE PIXELS TEXT                the text's extent in that font
//   winprobe classicon HWND                           class and window icons (probe_hook.dll)
//   winprobe dpichanged HWND DPI LEFT TOP RIGHT BOTTOM  send WM_DPICHANGED inside its process
//   winprobe dpiscaledsize HWND DPI  send WM_GETDPISCALEDSIZE inside its process: its answer
//   winprobe displaychange HWND                       send WM_DISPLAYCHANGE inside its process
//   winprobe accessible HWND [do CHILD]               its accessible object and children, inside
//                                                     its process; with do, a child's default action
//   winprobe watchtext HWND MILLISECONDS              each distinct text of the window, timed
//   winprobe backdrop X Y WIDTH HEIGHT RRGGBB         a plain window of one colour, until killed
//   winprobe lockkey SUBKEY                           HKLM\SUBKEY (64-bit view) readable only
//   winprobe clipboard                                the clipboard's formats, CF_DIB, CF_BITMAP
//   winprobe sendkeys VK...                           SendInput: each key pressed and released
//   winprobe hold                                     prints {"held":1}, then runs until killed
//   winprobe askondestroy HWND                        from now on, each picture of HWND's thread
//                                                     is asked for its accessible object just
//                                                     after its WM_DESTROY; prints {"held":1},
//                                                     then runs until killed
//
// Numbers are decimal, or hexadecimal with a 0x prefix. Output is UTF-8 JSON
// on one line. Exit code: 0 success, 1 the message could not be delivered,
// 2 bad usage or unknown window.

#include <windows.h>
#include <sddl.h>

#include "probe_hook.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "win/system_edge.h"

namespace {

constexpr UINT kSendTimeoutMs = 5000;

// ---------------------------------------------------------------- output ---

std::string to_utf8(const wchar_t* s, size_t len) {
  if (len == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, (int)len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out((size_t)n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, s, (int)len, out.data(), n, nullptr, nullptr);
  return out;
}

// Appends s as a JSON string literal (UTF-8; quotes, backslashes and control
// characters escaped).
void put_string(std::string& out, const std::wstring& s) {
  out += '"';
  for (unsigned char c : to_utf8(s.data(), s.size())) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          snprintf(buf, sizeof buf, "\\u%04x", (unsigned)c);
          out += buf;
        } else {
          out += (char)c;
        }
    }
  }
  out += '"';
}

void put_int(std::string& out, long long v) {
  char buf[32];
  snprintf(buf, sizeof buf, "%lld", v);
  out += buf;
}

void put_rect(std::string& out, const RECT& r) {
  char buf[96];
  snprintf(buf, sizeof buf, "[%ld,%ld,%ld,%ld]", (long)r.left, (long)r.top, (long)r.right,
           (long)r.bottom);
  out += buf;
}

void put_key(std::string& out, const char* key) {
  if (out.back() != '{') out += ',';
  out += '"';
  out += key;
  out += "\":";
}

long long handle_value(HWND h) { return (long long)(INT_PTR)h; }

// Functions newer than the oldest headers we build with are looked up at run
// time (through void* so no compiler warns about the cast).
template <typename Fn>
Fn user32_function(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

// Without DPI awareness the system scales other windows' rectangles and the
// cursor position to 96 DPI for us; the tests need real screen pixels.
void become_dpi_aware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  if (auto set = user32_function<SetContext>("SetProcessDpiAwarenessContext")) {
    if (set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))) ||  // per monitor v2
        set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-3))))    // per monitor
      return;
  }
  SetProcessDPIAware();
}

// The DPI a window was created for, 0 where the system cannot tell.
long long window_dpi(HWND h) {
  using GetDpi = UINT(WINAPI*)(HWND);
  static const GetDpi get = user32_function<GetDpi>("GetDpiForWindow");
  return get ? (long long)get(h) : 0;
}

// Writes the text and a newline to stdout as raw bytes (no CRLF translation,
// no code page conversion).
void emit(std::string text) {
  text += '\n';
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    DWORD done = 0;
    if (!WriteFile(h, p, (DWORD)left, &done, nullptr) || done == 0) break;
    p += done;
    left -= done;
  }
}

int usage(const char* why) {
  fprintf(stderr,
          "winprobe: %s\nusage: winprobe windows [--class NAME] [--title TEXT] | click HWND |"
          " command PARENT ID | settext HWND TEXT | gettext HWND |"
          " send HWND MSG WPARAM LPARAM | post HWND MSG WPARAM LPARAM | close HWND |"
          " setpos HWND X Y WIDTH HEIGHT | cursor | focus | dpi | monitors | syscolor INDEX |"
          " classicon HWND | dpichanged HWND DPI LEFT TOP RIGHT BOTTOM | dpiscaledsize HWND DPI |"
          " displaychange HWND |"
          " accessible HWND [do CHILD] | liveregion HWND watch|read | screenreader 0|1 |"
          " screenreader-cost RUNS |"
          " textsize FACE PIXELS TEXT |"
          " watchtext HWND MILLISECONDS | backdrop X Y WIDTH HEIGHT RRGGBB | clipboard |"
          " sendkeys VK... | hold\n",
          why);
  return 2;
}

// ----------------------------------------------------------------- input ---

bool parse_number(const wchar_t* s, long long& v) {
  if (s == nullptr || *s == L'\0') return false;
  const bool hex = s[0] == L'0' && (s[1] == L'x' || s[1] == L'X');
  wchar_t* end = nullptr;
  v = std::wcstoll(s, &end, hex ? 16 : 10);
  return end != s && *end == L'\0';
}

bool parse_window(const wchar_t* s, HWND& h) {
  long long v = 0;
  if (!parse_number(s, v)) return false;
  h = (HWND)(INT_PTR)v;
  return IsWindow(h) != FALSE;
}

// --------------------------------------------------------------- windows ---

std::wstring window_text(HWND h) {
  // GetWindowTextW does not send a message to another process's window, so
  // a hung program cannot block the probe.
  std::vector<wchar_t> buf(8192, L'\0');
  const int n = GetWindowTextW(h, buf.data(), (int)buf.size());
  return std::wstring(buf.data(), n > 0 ? (size_t)n : 0);
}

std::wstring class_name(HWND h) {
  wchar_t buf[256] = L"";
  const int n = GetClassNameW(h, buf, 256);
  return std::wstring(buf, n > 0 ? (size_t)n : 0);
}

// null when the window has no region, else its rectangles (window coordinates).
void put_region(std::string& out, HWND h) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(h, rgn) == ERROR) {
    out += "null";
  } else {
    out += '[';
    const DWORD size = GetRegionData(rgn, 0, nullptr);
    std::vector<unsigned char> buf(size > 0 ? size : sizeof(RGNDATAHEADER));
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (size > 0 && GetRegionData(rgn, size, data) != 0) {
      const RECT* r = reinterpret_cast<const RECT*>(data->Buffer);
      for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        if (i > 0) out += ',';
        put_rect(out, r[i]);
      }
    }
    out += ']';
  }
  DeleteObject(rgn);
}

void put_window(std::string& out, HWND h, HWND foreground, int depth) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  RECT wr{};
  GetWindowRect(h, &wr);
  RECT cr{};
  GetClientRect(h, &cr);
  POINT tl{cr.left, cr.top};
  POINT br{cr.right, cr.bottom};
  ClientToScreen(h, &tl);
  ClientToScreen(h, &br);
  const RECT client{tl.x, tl.y, br.x, br.y};
  const DWORD style = (DWORD)GetWindowLongW(h, GWL_STYLE);
  const DWORD exstyle = (DWORD)GetWindowLongW(h, GWL_EXSTYLE);

  out += '{';
  put_key(out, "hwnd");       put_int(out, handle_value(h));
  put_key(out, "pid");        put_int(out, (long long)pid);
  put_key(out, "class");      put_string(out, class_name(h));
  put_key(out, "text");       put_string(out, window_text(h));
  put_key(out, "id");         put_int(out, (long long)GetWindowLongPtrW(h, GWLP_ID));
  put_key(out, "rect");       put_rect(out, wr);
  put_key(out, "client");     put_rect(out, client);
  put_key(out, "visible");    out += IsWindowVisible(h) ? "true" : "false";
  put_key(out, "enabled");    out += IsWindowEnabled(h) ? "true" : "false";
  put_key(out, "minimized");  out += IsIconic(h) ? "true" : "false";
  put_key(out, "maximized");  out += IsZoomed(h) ? "true" : "false";
  put_key(out, "style");      put_int(out, (long long)style);
  put_key(out, "exstyle");    put_int(out, (long long)exstyle);
  put_key(out, "topmost");    out += (exstyle & WS_EX_TOPMOST) ? "true" : "false";
  put_key(out, "foreground"); out += (h == foreground) ? "true" : "false";
  put_key(out, "dpi");        put_int(out, window_dpi(h));
  put_key(out, "owner");      put_int(out, handle_value(GetWindow(h, GW_OWNER)));
  put_key(out, "region");     put_region(out, h);
  put_key(out, "children");
  out += '[';
  // GW_CHILD/GW_HWNDNEXT give the direct children in z-order (top first).
  // The depth limit only guards against a window tree changing under us.
  if (depth < 64) {
    bool first = true;
    for (HWND c = GetWindow(h, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!first) out += ',';
      first = false;
      put_window(out, c, foreground, depth + 1);
    }
  }
  out += "]}";
}

// Out of memory, the walk stops with the windows listed so far.
BOOL CALLBACK collect(HWND h, LPARAM lp) noexcept {
  return vorik::AtSystemEdge(
      [&]() -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      [] { return BOOL{FALSE}; });
}

int cmd_windows(int argc, wchar_t** argv) {
  const wchar_t* want_class = nullptr;
  const wchar_t* want_title = nullptr;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return usage("option without a value");
    if (wcscmp(argv[i], L"--class") == 0) {
      want_class = argv[i + 1];
    } else if (wcscmp(argv[i], L"--title") == 0) {
      want_title = argv[i + 1];
    } else {
      return usage("unknown option");
    }
  }
  std::vector<HWND> all;
  EnumWindows(collect, reinterpret_cast<LPARAM>(&all));
  const HWND foreground = GetForegroundWindow();
  std::string out = "[";
  for (HWND h : all) {
    if (!IsWindow(h)) continue;  // destroyed since EnumWindows
    if (want_class && class_name(h) != want_class) continue;
    if (want_title && window_text(h) != want_title) continue;
    if (out.size() > 1) out += ',';
    put_window(out, h, foreground, 0);
  }
  out += ']';
  emit(out);
  return 0;
}

// -------------------------------------------------------------- messages ---

int print_send_result(BOOL ok, DWORD_PTR result) {
  if (!ok) {
    emit("{\"error\":\"timeout or failure\"}");
    return 1;
  }
  std::string out = "{";
  put_key(out, "result");
  put_int(out, (long long)result);
  out += '}';
  emit(out);
  return 0;
}

// {"ok":true|false} for calls that only succeed or fail.
int print_post_result(BOOL ok) {
  emit(ok ? "{\"ok\":true}" : "{\"ok\":false}");
  return ok ? 0 : 1;
}

int cmd_message(bool send, int argc, wchar_t** argv) {
  if (argc != 6) return usage("expected HWND MSG WPARAM LPARAM");
  HWND h = nullptr;
  if (!parse_window(argv[2], h)) return usage("unknown window");
  long long msg = 0, wp = 0, lp = 0;
  if (!parse_number(argv[3], msg) || !parse_number(argv[4], wp) || !parse_number(argv[5], lp))
    return usage("bad number");
  if (!send) return print_post_result(PostMessageW(h, (UINT)msg, (WPARAM)wp, (LPARAM)lp));
  DWORD_PTR result = 0;
  const LRESULT ok = SendMessageTimeoutW(h, (UINT)msg, (WPARAM)wp, (LPARAM)lp, SMTO_ABORTIFHUNG,
                                         kSendTimeoutMs, &result);
  return print_send_result(ok != 0, result);
}

// Where Windows has the window, and which X window Wine shows it in (Wine keeps the X window's id
// as a property of the window), so the X server's idea of the same window can be compared.
int cmd_placed(HWND h) {
  RECT r{};
  if (!GetWindowRect(h, &r)) return 1;
  const auto xid = reinterpret_cast<uintptr_t>(GetPropW(h, L"__wine_x11_whole_window"));
  std::string out = "{";
  put_key(out, "rect");
  put_rect(out, r);
  put_key(out, "xid");
  put_int(out, (long long)xid);
  out += '}';
  emit(out);
  return 0;
}

int cmd_gettext(HWND h) {
  DWORD_PTR len = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &len))
    return print_send_result(FALSE, 0);
  std::vector<wchar_t> buf((size_t)len + 1, L'\0');
  DWORD_PTR got = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXT, (WPARAM)buf.size(), (LPARAM)buf.data(),
                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &got))
    return print_send_result(FALSE, 0);
  std::string out = "{";
  put_key(out, "text");
  put_string(out, std::wstring(buf.data(), got < buf.size() ? (size_t)got : buf.size() - 1));
  out += '}';
  emit(out);
  return 0;
}

int cmd_focus() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(0, &info);  // 0: the foreground thread
  std::string out = "{";
  put_key(out, "foreground"); put_int(out, handle_value(GetForegroundWindow()));
  put_key(out, "active");     put_int(out, handle_value(info.hwndActive));
  put_key(out, "focus");      put_int(out, handle_value(info.hwndFocus));
  put_key(out, "capture");    put_int(out, handle_value(info.hwndCapture));
  out += '}';
  emit(out);
  return 0;
}

int cmd_dpi() {
  HDC dc = GetDC(nullptr);
  std::string out = "{";
  put_key(out, "dpi");
  put_int(out, GetDeviceCaps(dc, LOGPIXELSX));
  out += '}';
  ReleaseDC(nullptr, dc);
  emit(out);
  return 0;
}

BOOL put_monitor_entry(HMONITOR monitor, LPARAM lp) {
  auto& out = *reinterpret_cast<std::string*>(lp);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  if (out.back() != '[') out += ',';
  out += '{';
  put_key(out, "rect");    put_rect(out, info.rcMonitor);
  put_key(out, "work");    put_rect(out, info.rcWork);
  put_key(out, "primary"); out += (info.dwFlags & MONITORINFOF_PRIMARY) ? "true" : "false";
  out += '}';
  return TRUE;
}

// Out of memory, the walk stops; the text may end mid-entry, and its reader then fails loudly.
BOOL CALLBACK put_monitor(HMONITOR monitor, HDC, RECT*, LPARAM lp) noexcept {
  return vorik::AtSystemEdge([&] { return put_monitor_entry(monitor, lp); },
                             [] { return BOOL{FALSE}; });
}

// The monitors as a program sees them: {"count":SM_CMONITORS,"virtual":[l,t,r,b],"monitors":
// [{"rect","work","primary"}, ...]} in EnumDisplayMonitors' order.
int cmd_monitors() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT virt{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                  y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  std::string out = "{";
  put_key(out, "count");    put_int(out, GetSystemMetrics(SM_CMONITORS));
  put_key(out, "virtual");  put_rect(out, virt);
  put_key(out, "monitors");
  out += '[';
  EnumDisplayMonitors(nullptr, nullptr, put_monitor, reinterpret_cast<LPARAM>(&out));
  out += "]}";
  emit(out);
  return 0;
}

int cmd_syscolor(const wchar_t* arg) {
  long long index = 0;
  if (!parse_number(arg, index)) return usage("bad color index");
  const COLORREF c = GetSysColor((int)index);
  char buf[64];
  snprintf(buf, sizeof buf, "{\"rgb\":[%u,%u,%u]}", (unsigned)GetRValue(c), (unsigned)GetGValue(c),
           (unsigned)GetBValue(c));
  emit(buf);
  return 0;
}

int cmd_setpos(HWND h, wchar_t** args) {
  long long v[4] = {};
  for (int i = 0; i < 4; ++i)
    if (!parse_number(args[i], v[i])) return usage("bad number");
  // Synchronous: the window has its new place and size when this returns.
  const BOOL ok = SetWindowPos(h, nullptr, (int)v[0], (int)v[1], (int)v[2], (int)v[3],
                               SWP_NOZORDER | SWP_NOACTIVATE);
  return print_post_result(ok);
}

int cmd_cursor() {
  POINT p{};
  if (!GetCursorPos(&p)) return 1;
  // The cursor the system reports to a program that asks, as a capture does (0 when none).
  CURSORINFO info{};
  info.cbSize = sizeof info;
  const bool known = GetCursorInfo(&info) != FALSE;
  std::string out = "{";
  put_key(out, "pos");
  out += '[';
  put_int(out, p.x);
  out += ',';
  put_int(out, p.y);
  out += ']';
  put_key(out, "handle");
  put_int(out, known ? (long long)(INT_PTR)info.hCursor : 0);
  put_key(out, "showing");
  out += known && (info.flags & CURSOR_SHOWING) ? "true" : "false";
  out += '}';
  emit(out);
  return 0;
}

// The extent of TEXT (lines split at CR LF) in the face at a character height of PIXELS, as a
// program creates it with CreateFontW(-PIXELS, ...): fonts cannot be read across processes under
// Wine, so the test names the font the program uses.
int cmd_textsize(const wchar_t* face, const wchar_t* pixelsArg, const wchar_t* text) {
  long long pixels = 0;
  if (!parse_number(pixelsArg, pixels) || pixels <= 0) return usage("bad pixel height");
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-(int)pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                           SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, face);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  long long width = 0, lines = 0;
  for (const wchar_t* line = text;; ++lines) {
    const wchar_t* end = wcsstr(line, L"\r\n");
    const int length = end ? (int)(end - line) : (int)wcslen(line);
    SIZE size{};
    GetTextExtentPoint32W(dc, line, length, &size);
    if (size.cx > width) width = size.cx;
    if (!end) {
      ++lines;
      break;
    }
    line = end + 2;
  }
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  std::string out = "{";
  put_key(out, "width");  put_int(out, width);
  put_key(out, "height"); put_int(out, lines * metrics.tmHeight);
  out += '}';
  emit(out);
  return 0;
}

// ------------------------------------------------------ inside the process ---

// The export `name` of probe_hook.dll, which lies beside winprobe, and the DLL's module; null
// when either cannot be had.
HOOKPROC probe_hook_export(const char* name, HMODULE& module) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return nullptr;
  std::wstring dll(path, n);
  dll.erase(dll.find_last_of(L"\\/") + 1);
  module = LoadLibraryW((dll + L"probe_hook.dll").c_str());
  return module ? reinterpret_cast<HOOKPROC>(
                      reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

// Hooks the window's thread with probe_hook.dll's export `hook_name` (the DLL lies beside
// winprobe) and sends the window the registered message `message` with this process's id. The
// hook, in the window's process, reads and writes shared memory of `size` bytes named by the
// pattern `memory` and this id before the send returns. `prepare` fills the memory first, `read`
// takes the answer; false when a step fails or the window does not answer.
template <typename Prepare, typename Read>
bool ask_inside(HWND h, const char* hook_name, const wchar_t* message, const wchar_t* memory,
                DWORD size, Prepare prepare, Read read) {
  HMODULE module = nullptr;
  const HOOKPROC hook = probe_hook_export(hook_name, module);
  if (!hook) {
    emit("{\"error\":\"probe_hook.dll not loaded\"}");
    return false;
  }
  const DWORD pid = GetCurrentProcessId();
  wchar_t name[64];
  swprintf(name, 64, memory, (unsigned long)pid);
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
  auto* view = mapping ? static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0))
                       : nullptr;
  bool ok = false;
  if (view) {
    prepare(view);
    HHOOK installed = SetWindowsHookExW(WH_CALLWNDPROC, hook, module,
                                        GetWindowThreadProcessId(h, nullptr));
    DWORD_PTR ignored = 0;
    ok = installed && SendMessageTimeoutW(h, RegisterWindowMessageW(message), pid, 0,
                                          SMTO_ABORTIFHUNG, kSendTimeoutMs, &ignored) &&
         read(view);
    if (installed) UnhookWindowsHookEx(installed);
    UnmapViewOfFile(view);
  }
  if (mapping) CloseHandle(mapping);
  if (!ok) emit("{\"error\":\"no answer from the window's process\"}");
  return ok;
}

// The class icons ("big", "small") and the window's own ("window_big", "window_small") as the
// window's process sees them, each {width, height, bgra} or null.
int cmd_classicon(HWND h) {
  constexpr DWORD kSize = 1 << 20;  // room for a 256 x 256 icon in hex, and more
  const bool ok = ask_inside(
      h, "ClassIconHook", probe_hook::kClassIconMessage, probe_hook::kClassIconMemory, kSize,
      [](char*) {},
      [](char* view) {
        unsigned length = 0;
        memcpy(&length, view, 4);
        if (length == 0 || length > kSize - 4) return false;
        emit(std::string(view + 4, length));
        return true;
      });
  return ok ? 0 : 1;
}

// A question of one 32-bit number to a hook inside the window's process, whose answer is JSON
// at `answer` in the shared memory: a 32-bit length, then the text.
int ask_json(HWND h, const char* hook_name, const wchar_t* message, const wchar_t* memory,
             unsigned answer_at, int32_t input) {
  constexpr DWORD kSize = 1 << 16;
  const bool ok = ask_inside(
      h, hook_name, message, memory, kSize, [&](char* view) { memcpy(view, &input, 4); },
      [&](char* view) {
        const char* answer = view + answer_at;
        unsigned length = 0;
        memcpy(&length, answer, 4);
        if (length == 0 || length > kSize - 4 - answer_at) return false;
        emit(std::string(answer + 4, length));
        return true;
      });
  return ok ? 0 : 1;
}

// The window's accessible object (OBJID_CLIENT) as its own process sees it: "self" and each of
// "children" with id, name, role, state, action, location [x, y, w, h] in screen pixels and
// "hit", the child found at the middle of that location. With a child id, "did" is what its
// default action returned.
int cmd_accessible(HWND h, int32_t do_child) {
  return ask_json(h, "AccessibleHook", probe_hook::kAccessibleMessage,
                  probe_hook::kAccessibleMemory, probe_hook::kAccessibleAnswer, do_child);
}

// The program's live region events, seen from inside its process: "watch" starts recording them
// ({"watching":true}), "read" gives those recorded so far as "events", each with the window,
// object and child ids and the name its accessible object had when the event came.
int cmd_liveregion(HWND h, int32_t action) {
  return ask_json(h, "LiveRegionHook", probe_hook::kLiveRegionMessage,
                  probe_hook::kLiveRegionMemory, probe_hook::kLiveRegionAnswer, action);
}

// Switches the system's screen reader flag (SPI_SETSCREENREADER), as a screen reader does when it
// starts or stops, and says what SPI_GETSCREENREADER gives afterwards.
int cmd_screenreader(const wchar_t* arg) {
  const BOOL on = std::wstring(arg) == L"1";
  const BOOL set = SystemParametersInfoW(SPI_SETSCREENREADER, on, nullptr,
                                         SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
  BOOL now = FALSE;
  SystemParametersInfoW(SPI_GETSCREENREADER, 0, &now, 0);
  std::string out = "{";
  put_key(out, "set"); put_int(out, set ? 1 : 0);
  put_key(out, "running"); put_int(out, now ? 1 : 0);
  out += '}';
  emit(out);
  return 0;
}

// What the question "does a screen reader run?" costs, as vorik asks it after each command that
// tells something: the median of `runs` batches of 1000 calls, in nanoseconds a call.
int cmd_screenreader_cost(const wchar_t* arg) {
  long long runs = 0;
  if (!parse_number(arg, runs) || runs <= 0 || runs > 10000) return usage("bad run count");
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  std::vector<double> each;
  BOOL running = FALSE;
  for (long long r = 0; r < runs; ++r) {
    LARGE_INTEGER start{}, end{};
    QueryPerformanceCounter(&start);
    for (int i = 0; i < 1000; ++i) SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0);
    QueryPerformanceCounter(&end);
    each.push_back((double)(end.QuadPart - start.QuadPart) * 1e9 / (double)frequency.QuadPart /
                   1000.0);
  }
  std::sort(each.begin(), each.end());
  std::string out = "{";
  put_key(out, "runs"); put_int(out, runs);
  put_key(out, "median_ns"); put_int(out, (long long)(each[each.size() / 2] + 0.5));
  put_key(out, "running"); put_int(out, running ? 1 : 0);
  out += '}';
  emit(out);
  return 0;
}

// Sends the message from the window's own thread (probe_hook.dll), lParam pointing at a copy of
// *rect made there when rect is given. Prints {"result":N} and, with a rectangle, "rect" as the
// window left it.
int send_inside(HWND h, UINT message, WPARAM wp, LPARAM lp, const RECT* rect) {
  const bool ok = ask_inside(
      h, "SendInsideHook", probe_hook::kSendInsideMessage, probe_hook::kSendInsideMemory,
      sizeof(probe_hook::SendInside),
      [&](char* view) {
        probe_hook::SendInside ask{};
        ask.message = message;
        ask.wparam = wp;
        ask.lparam = lp;
        ask.lparamIsRect = rect != nullptr;
        if (rect) ask.rect = *rect;
        memcpy(view, &ask, sizeof ask);
      },
      [&](char* view) {
        probe_hook::SendInside got{};
        memcpy(&got, view, sizeof got);
        if (!got.done) return false;
        std::string out = "{";
        put_key(out, "result");
        put_int(out, got.result);
        if (rect) {
          put_key(out, "rect");
          put_rect(out, got.rect);
        }
        out += '}';
        emit(out);
        return true;
      });
  return ok ? 0 : 1;
}

// WM_DPICHANGED as the system sends it when a window reaches a monitor of another scale: the new
// DPI in both halves of wParam, lParam the suggested window rectangle in screen pixels.
int cmd_dpichanged(HWND h, wchar_t** args) {
  long long v[5] = {};
  for (int i = 0; i < 5; ++i)
    if (!parse_number(args[i], v[i])) return usage("bad number");
  if (v[0] <= 0 || v[0] > 0xFFFF) return usage("bad DPI");
  const RECT suggested{(LONG)v[1], (LONG)v[2], (LONG)v[3], (LONG)v[4]};
  constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED, missing from older headers
  return send_inside(h, kDpiChanged, MAKEWPARAM((WORD)v[0], (WORD)v[0]), 0, &suggested);
}

// WM_GETDPISCALEDSIZE as the system sends it before WM_DPICHANGED: the new DPI in wParam, lParam
// a SIZE (here the first half of the RECT that lives in the window's process) that the window may
// set to the size it wants at that DPI. The answer's "rect" holds it as left (cx) and top (cy).
int cmd_dpiscaledsize(HWND h, const wchar_t* arg) {
  long long dpi = 0;
  if (!parse_number(arg, dpi) || dpi <= 0 || dpi > 0xFFFF) return usage("bad DPI");
  const RECT size{};
  constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE, missing from older headers
  return send_inside(h, kGetDpiScaledSize, (WPARAM)dpi, 0, &size);
}

// WM_DISPLAYCHANGE as the system sends it after the monitors changed: the bits per pixel and the
// primary screen's size.
int cmd_displaychange(HWND h) {
  HDC dc = GetDC(nullptr);
  const int bits = GetDeviceCaps(dc, BITSPIXEL);
  ReleaseDC(nullptr, dc);
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  return send_inside(h, WM_DISPLAYCHANGE, (WPARAM)bits, MAKELPARAM(cx, cy), nullptr);
}

// Watches a window's text from inside one process, so that no state is lost between two
// samples: prints {"ms":N,"text":"..."} on a line of its own, at once, for the text at the start
// and for every change, N the milliseconds since the start. Ends after `ms`, or with
// {"ms":N,"gone":true} when the window is destroyed.
int cmd_watchtext(HWND h, const wchar_t* arg) {
  long long ms = 0;
  if (!parse_number(arg, ms) || ms < 0) return usage("bad duration");
  const ULONGLONG start = GetTickCount64();
  std::wstring last;
  bool first = true;
  for (;;) {
    const long long now = (long long)(GetTickCount64() - start);
    if (!IsWindow(h)) {
      std::string out = "{";
      put_key(out, "ms");
      put_int(out, now);
      out += ",\"gone\":true}";
      emit(out);
      return 0;
    }
    std::wstring text = window_text(h);
    if (first || text != last) {
      std::string out = "{";
      put_key(out, "ms");
      put_int(out, now);
      put_key(out, "text");
      put_string(out, text);
      out += '}';
      emit(out);
      last = std::move(text);
      first = false;
    }
    if (now >= ms) return 0;
    Sleep(5);
  }
}

// A window of the test's own to put behind the program: one colour, the arrow cursor, never
// activated, so it takes no key from the window that has them. Runs until it is ended.
LRESULT CALLBACK backdrop_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(h, msg, wp, lp);
  }
}

int cmd_backdrop(wchar_t** args) {
  long long v[5] = {};
  for (int i = 0; i < 4; ++i)
    if (!parse_number(args[i], v[i])) return usage("bad number");
  wchar_t* end = nullptr;
  const unsigned long rgb = std::wcstoul(args[4], &end, 16);
  if (end == args[4] || *end != L'\0') return usage("bad colour");
  WNDCLASSW wc{};
  wc.lpfnWndProc = backdrop_proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255));
  wc.lpszClassName = L"VorikTestBackdrop";
  if (!RegisterClassW(&wc)) return 1;
  // With a caption the window manager stacks it like any other window, below topmost ones;
  // the rectangle given is its client area's.
  RECT r{(LONG)v[0], (LONG)v[1], (LONG)(v[0] + v[2]), (LONG)(v[1] + v[3])};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION;
  AdjustWindowRectEx(&r, style, FALSE, WS_EX_NOACTIVATE);
  HWND h = CreateWindowExW(WS_EX_NOACTIVATE, wc.lpszClassName, L"backdrop", style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance,
                           nullptr);
  if (!h) return 1;
  ShowWindow(h, SW_SHOWNOACTIVATE);
  // Below every other window, the program's included, whenever they were made.
  SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  std::string out = "{";
  put_key(out, "hwnd");
  put_int(out, handle_value(h));
  out += '}';
  emit(out);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}

// Leaves everyone, administrators included, only read access to the key, so that writing it
// fails as it does for a user without the rights. Wine keeps the setting only while its
// server runs.
int cmd_lockkey(const wchar_t* subkey) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, subkey, 0, nullptr, 0, WRITE_DAC | KEY_WOW64_64KEY,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 1;
  PSECURITY_DESCRIPTOR sd = nullptr;
  LSTATUS status = ERROR_INVALID_PARAMETER;
  if (ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1,
                                                           &sd, nullptr)) {
    status = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
  }
  RegCloseKey(key);
  emit(status == ERROR_SUCCESS ? "{\"locked\":true}" : "{\"locked\":false}");
  return status == ERROR_SUCCESS ? 0 : 1;
}

// ------------------------------------------------------------- clipboard ---

void put_hex(std::string& out, const unsigned char* p, size_t n) {
  static const char digits[] = "0123456789abcdef";
  out += '"';
  out.reserve(out.size() + 2 * n + 1);
  for (size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  out += '"';
}

// The clipboard as another program reads it: "formats", the numbers EnumClipboardFormats lists
// in its order; "dib" and "dibv5", CF_DIB and CF_DIBV5 exactly as handed out (the header's
// fields and "bytes", the whole block in hex) or null; "bitmap", CF_BITMAP's size and depth and
// its pixels read back through GetDIBits as 24-bit bottom-up rows padded to four bytes ("rows",
// hex), or null. The formats are listed before any is read, and CF_DIB is read first and by
// itself, so what it shows is the block the owner set, never one the system made on the way
// from another format asked for here. With "dib", only the formats and CF_DIB.
// The block the clipboard hands out for the format, copied, or nothing.
static std::vector<unsigned char> read_block(UINT format) {
  std::vector<unsigned char> block;
  HANDLE handle = GetClipboardData(format);
  const auto* p = handle ? static_cast<const unsigned char*>(GlobalLock(handle)) : nullptr;
  if (p) {
    block.assign(p, p + GlobalSize(handle));
    GlobalUnlock(handle);
  }
  return block;
}

static void put_dib(std::string& out, const std::vector<unsigned char>& block) {
  if (block.size() < sizeof(BITMAPINFOHEADER)) {
    out += "null";
    return;
  }
  BITMAPINFOHEADER header;
  memcpy(&header, block.data(), sizeof header);
  out += '{';
  put_key(out, "size");        put_int(out, header.biSize);
  put_key(out, "width");       put_int(out, header.biWidth);
  put_key(out, "height");      put_int(out, header.biHeight);
  put_key(out, "planes");      put_int(out, header.biPlanes);
  put_key(out, "bitcount");    put_int(out, header.biBitCount);
  put_key(out, "compression"); put_int(out, header.biCompression);
  put_key(out, "sizeimage");   put_int(out, header.biSizeImage);
  put_key(out, "clrused");     put_int(out, header.biClrUsed);
  put_key(out, "bytes");       put_hex(out, block.data(), block.size());
  out += '}';
}

// Everything is copied while the clipboard is open and written out after it is closed: the
// program under test waits for a clipboard held open, and tests read it while it works.
int cmd_clipboard(bool dibOnly) {
  bool opened = false;
  for (int i = 0; i < 100 && !opened; ++i) {
    opened = OpenClipboard(nullptr) != FALSE;
    if (!opened) Sleep(50);
  }
  if (!opened) {
    emit("{\"error\":\"the clipboard could not be opened\"}");
    return 1;
  }
  std::vector<UINT> formats;
  for (UINT f = EnumClipboardFormats(0); f != 0; f = EnumClipboardFormats(f)) formats.push_back(f);
  const std::vector<unsigned char> dib = read_block(CF_DIB);
  std::vector<unsigned char> dibv5, rows;
  BITMAP info{};
  bool bitmapRead = false, rowsRead = false;
  if (!dibOnly) {
    dibv5 = read_block(CF_DIBV5);
    HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    bitmapRead = bitmap && GetObjectW(bitmap, sizeof info, &info) == sizeof info;
    if (bitmapRead) {
      BITMAPINFOHEADER want{};
      want.biSize = sizeof want;
      want.biWidth = info.bmWidth;
      want.biHeight = info.bmHeight;
      want.biPlanes = 1;
      want.biBitCount = 24;
      want.biCompression = BI_RGB;
      const size_t stride = ((size_t)info.bmWidth * 3 + 3) / 4 * 4;
      rows.resize(stride * (size_t)info.bmHeight);
      HDC screen = GetDC(nullptr);
      rowsRead = GetDIBits(screen, bitmap, 0, (UINT)info.bmHeight, rows.data(),
                           reinterpret_cast<BITMAPINFO*>(&want), DIB_RGB_COLORS) == info.bmHeight;
      ReleaseDC(nullptr, screen);
    }
  }
  CloseClipboard();

  std::string out = "{";
  put_key(out, "formats");
  out += '[';
  for (UINT f : formats) {
    if (out.back() != '[') out += ',';
    put_int(out, f);
  }
  out += ']';
  put_key(out, "dib");
  put_dib(out, dib);
  if (!dibOnly) {
    put_key(out, "dibv5");
    put_dib(out, dibv5);
    put_key(out, "bitmap");
    if (bitmapRead) {
      out += '{';
      put_key(out, "width");     put_int(out, info.bmWidth);
      put_key(out, "height");    put_int(out, info.bmHeight);
      put_key(out, "bitspixel"); put_int(out, info.bmBitsPixel);
      put_key(out, "rows");
      if (rowsRead) {
        put_hex(out, rows.data(), rows.size());
      } else {
        out += "null";
      }
      out += '}';
    } else {
      out += "null";
    }
  }
  out += '}';
  emit(out);
  return 0;
}

// Keys as the system routes typed ones: to the focus window of the foreground thread, whatever
// window the display server's keyboard focus is on. Each virtual key is pressed and released.
int cmd_sendkeys(int argc, wchar_t** argv) {
  std::vector<INPUT> inputs;
  for (int i = 2; i < argc; ++i) {
    long long vk = 0;
    if (!parse_number(argv[i], vk) || vk <= 0 || vk > 254) return usage("bad virtual key");
    for (DWORD flags : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT in{};
      in.type = INPUT_KEYBOARD;
      in.ki.wVk = (WORD)vk;
      in.ki.wScan = (WORD)MapVirtualKeyW((UINT)vk, MAPVK_VK_TO_VSC);
      in.ki.dwFlags = flags;
      inputs.push_back(in);
    }
  }
  const UINT sent = SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
  return print_post_result(sent == inputs.size());
}

// Hooks the window's thread with probe_hook.dll's AskOnDestroyHook for as long as this runs.
int cmd_askondestroy(HWND h) {
  HMODULE module = nullptr;
  const HOOKPROC hook = probe_hook_export("AskOnDestroyHook", module);
  if (!hook || !SetWindowsHookExW(WH_CALLWNDPROCRET, hook, module,
                                  GetWindowThreadProcessId(h, nullptr))) {
    emit("{\"error\":\"hook not set\"}");
    return 1;
  }
  emit("{\"held\":1}");
  MSG msg;  // a hook's thread keeps a message loop
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}

// A Windows program that stays: Wine's server begins to end as soon as the prefix's last
// program has ended, and a command started meanwhile can be cut off. Printed once running.
int cmd_hold() {
  emit("{\"held\":1}");
  Sleep(INFINITE);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);  // only matters when stdout is a console
  become_dpi_aware();
  if (argc < 2) return usage("no command");
  const std::wstring cmd = argv[1];

  if (cmd == L"windows") return cmd_windows(argc, argv);
  if (cmd == L"cursor") return argc == 2 ? cmd_cursor() : usage("cursor takes no argument");
  if (cmd == L"focus") return argc == 2 ? cmd_focus() : usage("focus takes no argument");
  if (cmd == L"dpi") return argc == 2 ? cmd_dpi() : usage("dpi takes no argument");
  if (cmd == L"monitors") return argc == 2 ? cmd_monitors() : usage("monitors takes no argument");
  if (cmd == L"syscolor") return argc == 3 ? cmd_syscolor(argv[2]) : usage("syscolor INDEX");
  if (cmd == L"sendkeys") return argc > 2 ? cmd_sendkeys(argc, argv) : usage("sendkeys VK...");
  if (cmd == L"screenreader-cost")
    return argc == 3 ? cmd_screenreader_cost(argv[2]) : usage("screenreader-cost RUNS");
  if (cmd == L"screenreader")
    return argc == 3 ? cmd_screenreader(argv[2]) : usage("screenreader 0|1");
  if (cmd == L"hold") return argc == 2 ? cmd_hold() : usage("hold takes no argument");
  if (cmd == L"clipboard") {
    if (argc == 2) return cmd_clipboard(false);
    if (argc == 3 && std::wstring(argv[2]) == L"dib") return cmd_clipboard(true);
    return usage("clipboard takes nothing or \"dib\"");
  }
  if (cmd == L"backdrop") return argc == 7 ? cmd_backdrop(argv + 2) : usage("backdrop X Y W H RGB");
  if (cmd == L"lockkey") return argc == 3 ? cmd_lockkey(argv[2]) : usage("lockkey SUBKEY");
  if (cmd == L"send" || cmd == L"post") return cmd_message(cmd == L"send", argc, argv);
  if (cmd == L"textsize")
    return argc == 5 ? cmd_textsize(argv[2], argv[3], argv[4]) : usage("textsize FACE PIXELS TEXT");

  HWND h = nullptr;
  if (argc < 3 || !parse_window(argv[2], h)) return usage("unknown window");
  if (cmd == L"click" && argc == 3) return print_post_result(PostMessageW(h, BM_CLICK, 0, 0));
  if (cmd == L"close" && argc == 3) return print_post_result(PostMessageW(h, WM_CLOSE, 0, 0));
  if (cmd == L"gettext" && argc == 3) return cmd_gettext(h);
  if (cmd == L"placed" && argc == 3) return cmd_placed(h);
  if (cmd == L"setpos" && argc == 7) return cmd_setpos(h, argv + 3);
  if (cmd == L"classicon" && argc == 3) return cmd_classicon(h);
  if (cmd == L"dpichanged" && argc == 8) return cmd_dpichanged(h, argv + 3);
  if (cmd == L"dpiscaledsize" && argc == 4) return cmd_dpiscaledsize(h, argv[3]);
  if (cmd == L"displaychange" && argc == 3) return cmd_displaychange(h);
  if (cmd == L"accessible" && argc == 3) return cmd_accessible(h, 0);
  if (cmd == L"accessible" && argc == 5 && std::wstring(argv[3]) == L"do") {
    long long child = 0;
    if (!parse_number(argv[4], child) || child <= 0 || child > 0x7FFFFFFF) return usage("bad child");
    return cmd_accessible(h, (int32_t)child);
  }
  if (cmd == L"watchtext" && argc == 4) return cmd_watchtext(h, argv[3]);
  if (cmd == L"liveregion" && argc == 4 && std::wstring(argv[3]) == L"watch")
    return cmd_liveregion(h, 1);
  if (cmd == L"liveregion" && argc == 4 && std::wstring(argv[3]) == L"read")
    return cmd_liveregion(h, 2);
  if (cmd == L"askondestroy" && argc == 3) return cmd_askondestroy(h);
  if (cmd == L"command" && argc == 4) {
    long long id = 0;
    if (!parse_number(argv[3], id)) return usage("bad id");
    // For an id without a child window lParam is 0, which is also how a menu
    // command arrives.
    const HWND item = GetDlgItem(h, (int)id);
    return print_post_result(PostMessageW(h, WM_COMMAND, MAKEWPARAM((WORD)id, BN_CLICKED),
                                          reinterpret_cast<LPARAM>(item)));
  }
  if (cmd == L"settext" && argc == 4) {
    DWORD_PTR result = 0;
    const LRESULT ok = SendMessageTimeoutW(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[3]),
                                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &result);
    return print_send_result(ok != 0, result);
  }
  return usage("unknown command or wrong number of arguments");
}
