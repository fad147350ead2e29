/*
 * Finds the program's windows from outside its process and reads them. Top-level windows are
 * enumerated and kept when their owning process matches and their class name equals the wanted
 * one, ignoring case. Controls are looked up by child id. Text and button state are read through
 * messages sent with a 5000 ms timeout that gives up when the target is hung. The waiting helpers
 * poll these reads through WaitUntil.
 */
#include "main_window.h"

#include <array>

#include "text.h"

namespace e2e {
namespace {

// The filter and the result, handed to CollectWindow through the LPARAM of EnumWindows; an empty
// className accepts every class.
struct Search {
  DWORD processId;
  std::wstring_view className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
  Search& search = *reinterpret_cast<Search*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.processId && (search.className.empty() || HasClass(window, search.className))) {
    search.found.push_back(window);
  }
  // Returning TRUE keeps the enumeration going, so every matching window is collected.
  return TRUE;
}

}  // namespace

const char* ControlName(ControlId id) {
  switch (id) {
    case ControlId::Next:
      return "next";
    case ControlId::Back:
      return "back";
    case ControlId::Close:
      return "close";
    case ControlId::Minimize:
      return "minimize";
    case ControlId::IdleTimer:
      return "idle timer";
    case ControlId::Web:
      return "WEB";
    case ControlId::LayoutTimer:
      return "layout timer";
  }
  // Reached only for an id outside the enum's values.
  return "?";
}

void PrintTo(ControlId id, std::ostream* out) { *out << ControlName(id); }

std::vector<HWND> TopLevelWindowsOf(DWORD processId, std::wstring_view className) {
  Search search{processId, className, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> VisibleWindowsOf(DWORD processId, std::wstring_view className) {
  std::vector<HWND> windows = TopLevelWindowsOf(processId, className);
  std::erase_if(windows, [](HWND window) { return !IsWindowVisible(window); });
  return windows;
}

HWND FindMainWindow(DWORD processId) {
  const std::vector<HWND> windows = TopLevelWindowsOf(processId, kMainWindowClass);
  // Takes the first match in EnumWindows order when there are several.
  return windows.empty() ? nullptr : windows.front();
}

HWND WaitForVisibleMainWindow(const Program& program, std::chrono::milliseconds timeout) {
  HWND window = nullptr;
  WaitUntil(
      [&] {
        window = FindMainWindow(program.Id());
        return (window != nullptr && IsWindowVisible(window)) || program.HasExited();
      },
      timeout);
  // Checked again because WaitUntil also stops on timeout or when the process exits; null comes
  // back unless a visible window was found.
  return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

HWND ControlOf(HWND window, ControlId id) { return GetDlgItem(window, static_cast<int>(id)); }

bool IsPushed(HWND button) {
  DWORD_PTR state = 0;
  // False when the message times out or fails, or when the button is not pressed.
  return SendMessageTimeoutW(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, 5000, &state) && (state & BST_PUSHED) != 0;
}

std::wstring ClassNameOf(HWND window) {
  std::array<wchar_t, 256> name{};
  const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  // GetClassNameW returns 0 on failure, which gives an empty name; a name longer than 255
  // characters is cut off.
  return std::wstring(name.data(), length > 0 ? static_cast<size_t>(length) : 0);
}

bool HasClass(HWND window, std::wstring_view className) { return EqualsIgnoringCase(ClassNameOf(window), className); }

std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) {
    return {};
  }
  // One extra character holds the terminator that WM_GETTEXT writes. The copied count leaves it
  // out, so a 4-character text gets a 5-character buffer and resize keeps 4.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                           5000, &copied)) {
    return {};
  }
  text.resize(copied);
  return text;
}

std::wstring WaitForText(HWND window, std::wstring_view expected) {
  std::wstring text;
  // Returns the last text read, which differs from expected when WaitUntil gave up.
  WaitUntil([&] { return (text = TextOf(window)) == expected; });
  return text;
}

bool WaitForWindowGone(HWND window, std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return !IsWindow(window); }, timeout);
}

}  // namespace e2e
