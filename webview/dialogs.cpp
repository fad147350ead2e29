/*
 * Shows the page's three boxes. Alert and confirm are plain system message boxes; the prompt is a
 * modeless dialog built from an in-memory template and run by a loop of its own until its window
 * is destroyed. ShowPrompt hands a PromptState to PromptProc as the creation parameter. PromptProc
 * keeps it in the dialog's user data, fills the controls and subclasses the edit box with
 * EditProc. On OK it stores the narrowed text before destroying the window. WM_DESTROY sets done,
 * which ends ShowPrompt's loop, and the stored result, or nothing, is returned.
 */
#include "webview/dialogs.h"

#include <windows.h>

#include <vector>

#include "platform/app.h"
#include "platform/text.h"

namespace webview {

// These have external linkage so dialogs.h can declare them; the prompt dialog's caption reuses
// the alert caption.
const wchar_t kAlertCaption[] = L"网页视图 - 提示";
const wchar_t kConfirmCaption[] = L"网页视图 - 确认";

void ShowAlert(const std::wstring& message) {
  MessageBoxW(nullptr, message.c_str(), kAlertCaption, MB_OK | MB_ICONINFORMATION);
}

bool ShowConfirm(const std::wstring& message) {
  return MessageBoxW(nullptr, message.c_str(), kConfirmCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

namespace {

// Control ids for the message text and the edit box; they must differ from IDOK and IDCANCEL,
// which the two buttons use.
constexpr int kTextId = 100;
constexpr int kEditId = 101;
constexpr int kEmptyMessageShift = 57;  // pixels saved when there is no message to show
// The client-area y, in pixels, that the edit box moves to when the message area is folded away.
constexpr int kEmptyMessageEditTop = 11;

// A dialog template assembled in memory, one 16-bit word at a time.
class TemplateWriter {
 public:
  // The low word goes first, the order in which the dialog manager reads a DWORD field of the
  // template.
  void Dword(DWORD v) {
    Word(LOWORD(v));
    Word(HIWORD(v));
  }
  void Word(WORD v) { m_words.push_back(v); }
  // Writes each character as one word, then a terminating zero; s must not be null.
  void Text(const wchar_t* s) {
    for (; *s; ++s) Word(static_cast<WORD>(*s));
    Word(0);
  }
  // Every item must start on a DWORD boundary; an odd word count means the next word would sit
  // mid-DWORD, so one pad word is added.
  void AlignDword() {
    if (m_words.size() % 2) Word(0);
  }
  // Writes one item: its style, always with child and visible added, no extended style, position
  // and size in dialog units, and the id. Then comes 0xFFFF followed by the ordinal of a
  // predefined control class, the title, and a zero creation-data size.
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
    AlignDword();
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(0);
    for (short v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
    Word(id);
    Word(0xFFFF);
    Word(atom);
    Text(text);
    Word(0);  // no creation data
  }
  // Points into the vector, so it is valid only while this writer lives unchanged; ShowPrompt
  // keeps its writer alive across CreateDialogIndirectParamW.
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

 private:
  std::vector<WORD> m_words;
};

TemplateWriter PromptTemplate() {
  TemplateWriter t;
  t.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
  t.Dword(0);
  // The item count; it must match the four Item calls below.
  t.Word(4);
  static constexpr WORD kBox[] = {0, 0, 252, 92};  // x, y, width, height in dialog units
  for (const WORD v : kBox) t.Word(v);
  t.Word(0);  // no menu
  t.Word(0);  // the standard dialog class
  t.Text(kAlertCaption);
  // DS_SETFONT in the style makes the dialog manager read a point size and a face name right after
  // the caption.
  t.Word(9);
  t.Text(L"宋体");
  // SS_NOPREFIX keeps an ampersand in the page's text from becoming an underlined mnemonic.
  t.Item(SS_LEFT | SS_SUNKEN | SS_NOPREFIX, 7, 7, 238, 35, kTextId, 0x0082, L"");
  t.Item(WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 45, 238, 12, kEditId, 0x0081, L"");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 63, 66, 55, 19, IDOK, 0x0080, L"确认输入(&O)");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 134, 66, 55, 19, IDCANCEL, 0x0080, L"取消(&C)");
  return t;
}

// ShowPrompt owns this on its stack and PromptProc reaches it through the dialog's user data.
// result stays empty unless OK is pressed; done ends ShowPrompt's loop.
struct PromptState {
  std::wstring message;
  std::wstring defaultValue;
  std::optional<std::string> result;
  bool done = false;
};

// The edit box: Enter is OK; Tab and Esc do nothing, since the box runs no dialog keys.
LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // PromptProc saves the edit box's original procedure here before subclassing it; every message
  // not swallowed below goes on to that procedure.
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_KEYDOWN && wp == VK_RETURN) {
    // The message is posted rather than sent, so the dialog handles OK after this keystroke is
    // finished, as it would a button click.
    PostMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
  }
  if ((msg == WM_KEYDOWN && (wp == VK_TAB || wp == VK_ESCAPE)) ||
      (msg == WM_CHAR && (wp == L'\r' || wp == L'\t' || wp == 0x1B))) {
    return 0;
  }
  return CallWindowProcW(previous, hwnd, msg, wp, lp);
}

void MoveBy(HWND dialog, HWND child, int dy) {
  RECT rc{};
  GetWindowRect(child, &rc);
  // GetWindowRect gives screen coordinates; mapping both corners into the dialog's client space
  // gives the position SetWindowPos expects for a child.
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rc), 2);
  SetWindowPos(child, nullptr, rc.left, rc.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without a message the text area goes and everything below it moves up.
void FoldEmptyMessage(HWND dialog) {
  ShowWindow(GetDlgItem(dialog, kTextId), SW_HIDE);
  const HWND edit = GetDlgItem(dialog, kEditId);
  RECT rc{};
  GetWindowRect(edit, &rc);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rc), 2);
  SetWindowPos(edit, nullptr, rc.left, kEmptyMessageEditTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  MoveBy(dialog, GetDlgItem(dialog, IDOK), -kEmptyMessageShift);
  MoveBy(dialog, GetDlgItem(dialog, IDCANCEL), -kEmptyMessageShift);
  GetWindowRect(dialog, &rc);
  const int width = rc.right - rc.left;
  // The dialog shrinks by the same amount the buttons moved and is recentred on the screen. For
  // example, a 400 by 200 window becomes 400 by 143 and is placed at ((screen width - 400) / 2,
  // (screen height - 143) / 2).
  const int height = rc.bottom - rc.top - kEmptyMessageShift;
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp) {
  // Before WM_INITDIALOG has stored the state, this reads as null; WM_DESTROY therefore checks it.
  auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      state = reinterpret_cast<PromptState*>(lp);
      SetWindowLongPtrW(dialog, DWLP_USER, lp);
      SetDlgItemTextW(dialog, kTextId, state->message.c_str());
      const HWND edit = GetDlgItem(dialog, kEditId);
      SetWindowTextW(edit, state->defaultValue.c_str());
      // The old procedure has to be saved before the swap, because EditProc reads it on the very
      // next message.
      SetWindowLongPtrW(edit, GWLP_USERDATA, GetWindowLongPtrW(edit, GWLP_WNDPROC));
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc));
      if (state->message.empty()) FoldEmptyMessage(dialog);
      SetFocus(edit);
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK) {
        const HWND edit = GetDlgItem(dialog, kEditId);
        // The buffer holds one more character than the length, for the terminator; it is then cut
        // to the count GetWindowTextW actually copied.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
        state->result = platform::Narrow(text);
        DestroyWindow(dialog);
      } else if (LOWORD(wp) == IDCANCEL) {
        DestroyWindow(dialog);
      }
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      // This is the only place the loop learns that the box is gone, whether by OK, Cancel or the
      // close button.
      if (state) state->done = true;
      return TRUE;
  }
  return FALSE;
}

}  // namespace

std::optional<std::string> ShowPrompt(const std::wstring& message, const std::wstring& defaultValue) {
  PromptState state;
  state.message = message;
  state.defaultValue = defaultValue;
  const TemplateWriter tmpl = PromptTemplate();
  const HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), tmpl.Get(), nullptr, PromptProc,
                                                 reinterpret_cast<LPARAM>(&state));
  if (!dialog) return std::nullopt;
  ShowWindow(dialog, SW_SHOW);
  // The box's own loop: it dispatches everything, the main window's messages included, and
  // applies no dialog keyboard handling.
  MSG msg{};
  while (!state.done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // GetMessageW returns 0 for WM_QUIT and -1 on error. A quit is posted again with its exit code
    // so the outer loop still sees it, and the box is destroyed so no later message touches state.
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the main loop
      if (IsWindow(dialog)) DestroyWindow(dialog);
      break;
    }
    // Messages the platform consumes itself are neither translated nor dispatched.
    if (platform::PreTranslate(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return state.result;
}

}  // namespace webview
