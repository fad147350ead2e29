#pragma once

// Shared pieces of the tests of page notifications: the boxes a page can raise and the prompt
// box's parts.

#include <windows.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace e2e::notify {

// Sends a command whose notification opens a box (its "done" comes only once the box is
// closed) and waits for the process's box.
HWND RaiseBox(const Session& session, const std::vector<std::string>& command);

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

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child);

}  // namespace e2e::notify
