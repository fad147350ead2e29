#include "notify_support.h"

namespace e2e::notify {
namespace {

constexpr std::string_view kPointerMark = "<ptr>";

bool IsPointerWord(std::string_view text) {
  if (text.size() != 10 || !text.starts_with("0x")) {
    return false;
  }
  for (char c : text.substr(2)) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string Quoted(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
        break;
    }
  }
  return out + "\"";
}

bool MatchesLine(std::string_view line, std::string_view pattern) {
  while (true) {
    const size_t mark = pattern.find(kPointerMark);
    if (mark == std::string_view::npos) {
      return line == pattern;
    }
    if (line.substr(0, mark) != pattern.substr(0, mark) || line.size() < mark + 10 ||
        !IsPointerWord(line.substr(mark, 10))) {
      return false;
    }
    line.remove_prefix(mark + 10);
    pattern.remove_prefix(mark + kPointerMark.size());
  }
}

std::optional<size_t> FindLine(const std::vector<std::string>& lines, std::string_view pattern, size_t from) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (MatchesLine(lines[i], pattern)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<size_t> WaitForLine(const EngineRecord& record, std::string_view pattern, size_t from,
                                  std::chrono::milliseconds timeout) {
  std::optional<size_t> found;
  WaitUntil([&] { return (found = FindLine(record.Lines(), pattern, from)).has_value(); }, timeout);
  return found;
}

std::string LoadedLine(std::string_view address) { return "notify wkeOnLoadingFinish " + Quoted(address) + " 0 \"\""; }

::testing::AssertionResult WaitForStartPage(const Session& session) {
  const std::string line = LoadedLine(Narrow(session.Folder().StartPage()));
  if (WaitForLine(session.Record(), line)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the record never showed: " << line;
}

HWND RaiseBox(const Session& session, const std::vector<std::string>& command) {
  if (!SendEngineCommand(session.Process().Id(), command)) {
    return nullptr;
  }
  return WaitForMessageBox(session.Process().Id());
}

std::vector<HWND> VisibleWindowsOf(DWORD processId) {
  std::vector<HWND> windows = TopLevelWindowsOf(processId);
  std::erase_if(windows, [](HWND window) { return !IsWindowVisible(window); });
  return windows;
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
  return "?";
}

void PrintTo(PageBox kind, std::ostream* out) { *out << PageBoxName(kind); }

std::vector<std::string> BoxCommand(PageBox kind, std::string_view message, std::string_view defaultValue) {
  switch (kind) {
    case PageBox::Alert:
      return {"alert", std::string(message)};
    case PageBox::Confirm:
      return {"confirm", std::string(message)};
    case PageBox::Prompt:
      break;
  }
  return {"prompt", std::string(message), std::string(defaultValue)};
}

std::string DismissedLine(PageBox kind, std::string_view message, std::string_view defaultValue) {
  switch (kind) {
    case PageBox::Alert:
      return "notify wkeOnAlertBox " + Quoted(message);
    case PageBox::Confirm:
      return "notify wkeOnConfirmBox " + Quoted(message) + " -> 0";
    case PageBox::Prompt:
      break;
  }
  return "notify wkeOnPromptBox " + Quoted(message) + " " + Quoted(defaultValue) + " \"\" -> 1 \"\"";
}

int DismissButton(PageBox kind) { return kind == PageBox::Alert ? IDOK : IDCANCEL; }

PromptParts FindPromptParts(HWND box) {
  return {box, GetDlgItem(box, kPromptTextId), GetDlgItem(box, kPromptEditId), GetDlgItem(box, IDOK),
          GetDlgItem(box, IDCANCEL)};
}

bool PostChars(HWND target, std::wstring_view text) {
  for (wchar_t c : text) {
    if (!PostMessageW(target, WM_CHAR, c, 1)) {
      return false;
    }
  }
  return true;
}

bool PostKeyPress(HWND target, WORD virtualKey) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  return PostMessageW(target, WM_KEYDOWN, virtualKey, scan | 1) &&
         PostMessageW(target, WM_KEYUP, virtualKey, scan | 1 | (1 << 30) | static_cast<LPARAM>(0x80000000u));
}

std::wstring WaitForText(HWND window, std::wstring_view expected) {
  std::wstring text;
  WaitUntil([&] { return (text = TextOf(window)) == expected; });
  return text;
}

RECT RectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace e2e::notify
