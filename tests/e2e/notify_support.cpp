/*
 * Builds the commands that open a page's alert, confirm or prompt box, the record line expected
 * once such a box is dismissed, and the handles and rectangles of a prompt box's controls. A test
 * typically calls RaiseBox with BoxCommand's result, works the box, then waits for DismissedLine's
 * text in the session's record. The process id of the session is the only state shared between
 * sending the command and finding the box.
 */
#include "notify_support.h"

namespace e2e::notify {

HWND RaiseBox(const Session& session, const std::vector<std::string>& command) {
  // When the command cannot be sent, no box is looked for and the caller gets null.
  if (!SendEngineCommand(session.Process().Id(), command)) {
    return nullptr;
  }
  return WaitForMessageBox(session.Process().Id());
}

const char* PageBoxName(PageBox kind) {
  switch (kind) {
    case PageBox::Alert:
      return "Alert";
    case PageBox::Confirm:
      return "Confirm";
    case PageBox::Prompt:
      return "Prompt";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

// This is the hook GoogleTest's printer and PrintToStringParamName pick up, so parameterised test
// names read Alert, Confirm or Prompt.
void PrintTo(PageBox kind, std::ostream* out) { *out << PageBoxName(kind); }

std::vector<std::string> BoxCommand(PageBox kind, std::string_view message, std::string_view defaultValue) {
  switch (kind) {
    case PageBox::Alert:
      return {"alert", std::string(message)};
    case PageBox::Confirm:
      return {"confirm", std::string(message)};
    case PageBox::Prompt:
      // Prompt falls out of the switch to the shared return below; alert and confirm never carry
      // the default value.
      break;
  }
  return {"prompt", std::string(message), std::string(defaultValue)};
}

std::string DismissedLine(PageBox kind, std::string_view message, std::string_view defaultValue) {
  switch (kind) {
    case PageBox::Alert:
      return RecordLine({"notify", "wkeOnAlertBox", Quoted(message)});
    case PageBox::Confirm:
      return RecordLine({"notify", "wkeOnConfirmBox", Quoted(message), "->", "0"});
    case PageBox::Prompt:
      break;
  }
  // A dismissed prompt still reports 1, with an empty result string.
  return RecordLine(
      {"notify", "wkeOnPromptBox", Quoted(message), Quoted(defaultValue), Quoted(""), "->", "1", Quoted("")});
}

int DismissButton(PageBox kind) { return kind == PageBox::Alert ? IDOK : IDCANCEL; }

PromptParts FindPromptParts(HWND box) {
  return {box, GetDlgItem(box, kPromptTextId), GetDlgItem(box, kPromptEditId), GetDlgItem(box, IDOK),
          GetDlgItem(box, IDCANCEL)};
}

RECT RectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // The null source means screen coordinates; the RECT is mapped as its two corner POINTs.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace e2e::notify
