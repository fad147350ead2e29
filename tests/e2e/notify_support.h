#pragma once

// Shared pieces of the tests of page notifications: the engine record's text forms, the boxes a
// page can raise and the prompt box's parts.

#include <windows.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace e2e::notify {

// A text as the engine record writes it: in double quotes, with \\ \" \n \r \t escaped.
std::string Quoted(std::string_view utf8);

// Whether a record line matches a pattern that is the line itself, except that every "<ptr>"
// in it stands for one pointer word (0x and eight upper-case hex digits).
bool MatchesLine(std::string_view line, std::string_view pattern);

// Index of the first line at or after `from` that matches the pattern.
std::optional<size_t> FindLine(const std::vector<std::string>& lines, std::string_view pattern, size_t from = 0);

// Waits until a line at or after `from` matches the pattern; its index.
std::optional<size_t> WaitForLine(const EngineRecord& record, std::string_view pattern, size_t from = 0,
                                  std::chrono::milliseconds timeout = kDefaultTimeout);

// The record line of the load-finished notification of a successful load of this address.
std::string LoadedLine(std::string_view address);

// Waits until the start page has finished loading, so that commands meet a settled page.
::testing::AssertionResult WaitForStartPage(const Session& session);

// Sends a command whose notification opens a box (its "done" comes only once the box is
// closed) and waits for the process's box.
HWND RaiseBox(const Session& session, const std::vector<std::string>& command);

// Visible top-level windows of the process.
std::vector<HWND> VisibleWindowsOf(DWORD processId);

// The three boxes a page can open, with what the record says once one was dismissed.
enum class PageBox { Alert, Confirm, Prompt };

const char* PageBoxName(PageBox kind);
void PrintTo(PageBox kind, std::ostream* out);

// The command that opens the box with this message (and, for a prompt, this default).
std::vector<std::string> BoxCommand(PageBox kind, std::string_view message, std::string_view defaultValue = {});

// The notification line once the box was closed without accepting it (Cancel, close button or
// the main window going): no answer for an alert, false for a confirm, and for a prompt true
// with the result left empty.
std::string DismissedLine(PageBox kind, std::string_view message, std::string_view defaultValue = {});

// The button that dismisses the box: OK for an alert, Cancel for the others.
int DismissButton(PageBox kind);

// The prompt box's controls, found by their ids.
struct PromptParts {
  HWND box = nullptr;
  HWND text = nullptr;    // id 100, the message
  HWND edit = nullptr;    // id 101, the answer
  HWND ok = nullptr;      // IDOK
  HWND cancel = nullptr;  // IDCANCEL
};

inline constexpr int kPromptTextId = 100;
inline constexpr int kPromptEditId = 101;

PromptParts FindPromptParts(HWND box);

// Posts one WM_CHAR per UTF-16 unit, as typing does after translation.
bool PostChars(HWND target, std::wstring_view text);

// Posts a key press (down and up) to the window, as the system queues it for the focus.
bool PostKeyPress(HWND target, WORD virtualKey);

// Waits until the window's text equals the expected one; the last text read.
std::wstring WaitForText(HWND window, std::wstring_view expected);

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

}  // namespace e2e::notify
