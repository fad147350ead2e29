/*
 * Finds and reads a process's message boxes from outside: they are its visible top-level windows
 * of class kDialogClass. A box's caption, text static, visible button ids and owner are read into
 * a MessageBoxView. The icon is identified by drawing each stock system icon over the box's
 * sampled background colour and comparing pixel by pixel with a screen capture of the icon static,
 * retrying until one matches. Boxes are left by posting a button click, a key press or a close
 * message. The DLL ERROR box is checked for its caption, text, lone OK button and error icon, then
 * OK is pressed and exit code 1 expected.
 */
#include "message_box.h"

#include <array>

#include "input.h"
#include "main_window.h"
#include "platform/handles.h"
#include "screen_capture.h"
#include "text.h"
#include "wait.h"

namespace e2e {
namespace {

// The static control that holds a message box's text.
constexpr int kTextId = 0xFFFF;

struct ChildSearch {
  std::vector<HWND> children;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM parameter) {
  // Returning TRUE keeps the enumeration going. EnumChildWindows also visits children of children,
  // so the list holds every descendant.
  reinterpret_cast<ChildSearch*>(parameter)->children.push_back(child);
  return TRUE;
}

std::vector<HWND> ChildrenOf(HWND window) {
  ChildSearch search;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.children;
}

bool IsIconStatic(HWND child) {
  // SS_TYPEMASK separates the static's type from its other style bits, so only icon statics match.
  return HasClass(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

}  // namespace

const char* BoxIconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::None:
      return "none";
    case BoxIcon::Error:
      return "error";
    case BoxIcon::Warning:
      return "warning";
    case BoxIcon::Information:
      return "information";
    case BoxIcon::Question:
      return "question";
    case BoxIcon::Unrecognised:
      return "unrecognised";
  }
  return "?";
}

std::vector<HWND> MessageBoxesOf(DWORD processId) { return VisibleWindowsOf(processId, kDialogClass); }

HWND WaitForMessageBox(DWORD processId, std::chrono::milliseconds timeout) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> boxes = MessageBoxesOf(processId);
        // Takes the first box found; when several boxes are open, the others are ignored.
        box = boxes.empty() ? nullptr : boxes.front();
        return box != nullptr;
      },
      timeout);
  return box;
}

MessageBoxView ReadMessageBox(HWND box) {
  MessageBoxView view;
  view.window = box;
  // GW_OWNER gives the window the box belongs to, or null for an unowned box.
  view.owner = GetWindow(box, GW_OWNER);
  view.caption = TextOf(box);
  if (HWND text = GetDlgItem(box, kTextId)) {
    view.text = TextOf(text);
  }
  for (HWND child : ChildrenOf(box)) {
    if (HasClass(child, L"Button") && IsWindowVisible(child)) {
      // Only visible buttons count, recorded by control id in enumeration order.
      view.buttons.push_back(GetDlgCtrlID(child));
    }
  }
  return view;
}

namespace {

// One look at the box's icon as it is on the screen now.
BoxIcon IdentifyIconOnce(HWND box) {
  HWND iconStatic = nullptr;
  for (HWND child : ChildrenOf(box)) {
    // When there are several visible icon statics, the last one enumerated is used.
    if (IsIconStatic(child) && IsWindowVisible(child)) {
      iconStatic = child;
    }
  }
  // The handle is the other process's, good only for telling whether there is an icon at all.
  DWORD_PTR shownIcon = 0;
  if (iconStatic == nullptr ||
      !SendMessageTimeoutW(iconStatic, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &shownIcon) || shownIcon == 0) {
    return BoxIcon::None;
  }
  RECT area{};
  if (!GetWindowRect(iconStatic, &area)) {
    return BoxIcon::Unrecognised;
  }
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty area has no pixels to compare, so it counts as no icon.
  if (width <= 0 || height <= 0) {
    return BoxIcon::None;
  }
  const ScreenCapture shown = ScreenCapture::Take(area);
  // The top left pixel is taken as the background. The candidates are drawn over it, so pixels the
  // icon leaves transparent compare equal.
  const COLORREF background = shown.At(area.left, area.top);

  struct Candidate {
    BoxIcon icon;
    LPCWSTR id;
  };
  const std::array<Candidate, 4> candidates{{{BoxIcon::Error, IDI_ERROR},
                                             {BoxIcon::Warning, IDI_WARNING},
                                             {BoxIcon::Information, IDI_INFORMATION},
                                             {BoxIcon::Question, IDI_QUESTION}}};
  const platform::UniqueWindowDc screen(nullptr);
  BoxIcon best = BoxIcon::Unrecognised;
  // Starting at zero means a candidate with no matching pixel is never chosen. The strict
  // comparison below keeps the earlier candidate on a tie.
  long bestMatches = 0;
  for (const Candidate& candidate : candidates) {
    HICON icon = LoadIconW(nullptr, candidate.id);  // shared: never destroyed
    const platform::UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    const platform::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    const platform::UniqueBrush brush(CreateSolidBrush(background));
    // A candidate whose icon or drawing objects could not be created is skipped rather than
    // counted as a failure.
    if (icon == nullptr || memory.get() == nullptr || bitmap.get() == nullptr || brush.get() == nullptr) {
      continue;
    }
    // The bitmap stays selected into the memory DC while this scope lives, so FillRect, DrawIconEx
    // and GetPixel all work on it.
    const platform::SelectionScope selected(memory.get(), bitmap.get());
    RECT all{0, 0, width, height};
    FillRect(memory.get(), &all, brush.get());
    // The static shows the icon at its own size from the top left corner.
    DrawIconEx(memory.get(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
    // For a 32 by 32 area the best candidate needs at least 973 of the 1024 pixels equal, because
    // matches times 100 must reach 95 times width times height.
    long matches = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        matches += GetPixel(memory.get(), x, y) == shown.At(area.left + x, area.top + y) ? 1 : 0;
      }
    }
    if (matches > bestMatches) {
      bestMatches = matches;
      best = candidate.icon;
    }
  }
  // Nearly every pixel must agree; the background alone agrees on a good part of them.
  return bestMatches * 100 >= static_cast<long>(width) * height * 95 ? best : BoxIcon::Unrecognised;
}

}  // namespace

BoxIcon IdentifyIcon(HWND box) {
  // A box that has just appeared may not have painted its icon yet: while the pixels match
  // nothing, look again until they settle or the deadline passes.
  BoxIcon icon = BoxIcon::Unrecognised;
  // Retries for up to 3000 ms. Only a look that matched nothing is repeated, so None or a stock
  // icon ends the wait at once.
  WaitUntil([&] { return (icon = IdentifyIconOnce(box)) != BoxIcon::Unrecognised; }, std::chrono::milliseconds(3000));
  return icon;
}

bool PressMessageBoxButton(HWND box, int buttonId) {
  HWND button = GetDlgItem(box, buttonId);
  // A missing or hidden button is not pressed, and the result is false.
  if (button == nullptr || !IsWindowVisible(button)) {
    return false;
  }
  return PostClickNotification(button);
}

bool LeaveBox(HWND box, Leave how, HWND keyTarget) {
  if (keyTarget == nullptr) {
    // Keys go to the box itself unless another window is named to receive them.
    keyTarget = box;
  }
  switch (how) {
    case Leave::OkButton:
      return PressMessageBoxButton(box, IDOK);
    case Leave::CancelButton:
      return PressMessageBoxButton(box, IDCANCEL);
    case Leave::EscKey:
      return PostKeyPress(keyTarget, VK_ESCAPE);
    case Leave::EnterKey:
      return PostKeyPress(keyTarget, VK_RETURN);
    case Leave::CloseRequest:
      return PostMessageW(box, WM_CLOSE, 0, 0) != FALSE;
    case Leave::CloseCommand:
      return PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
  }
  // Reached only for a value outside the enum.
  return false;
}

std::wstring DllErrorText(std::wstring_view missingFunction) {
  // Two texts: a fixed one for an empty function name, and otherwise one with the given name
  // quoted inside it.
  if (missingFunction.empty()) {
    return L"同目录下无法找到DLL文件:\"node.dll\".请与作者联系.";
  }
  return L"无法定位DLL文件:\"node.dll\"当中的\"" + std::wstring(missingFunction) + L"\"函数.";
}

::testing::AssertionResult IsDllErrorBox(HWND box, std::wstring_view text) {
  // Every mismatch is gathered into one message instead of stopping at the first.
  const MessageBoxView view = ReadMessageBox(box);
  std::string problems;
  if (view.caption != L"DLL ERROR") {
    problems += "the caption is \"" + Narrow(view.caption) + "\"; ";
  }
  if (view.text != text) {
    problems += "the text is \"" + Narrow(view.text) + "\", not \"" + Narrow(text) + "\"; ";
  }
  if (view.buttons != std::vector<int>{IDOK}) {
    problems += "the buttons are not OK alone; ";
  }
  BoxIcon icon = BoxIcon::None;
  // IdentifyIcon already retries for up to 3000 ms; this WaitUntil repeats it until the error icon
  // is seen or its own timeout passes.
  if (!WaitUntil([&] { return (icon = IdentifyIcon(box)) == BoxIcon::Error; })) {
    problems += std::string("the box shows the icon ") + BoxIconName(icon) + "; ";
  }
  if (problems.empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "not the DLL ERROR box: " << problems;
}

void ExpectDllErrorThenExitCodeOne(const Program& program, HWND box, std::wstring_view text) {
  EXPECT_TRUE(IsDllErrorBox(box, text));
  // ASSERT leaves the helper when OK cannot be pressed, so no exit code is awaited while the box
  // is still open.
  ASSERT_TRUE(PressMessageBoxButton(box, IDOK));
  EXPECT_EQ(program.WaitForExit(), std::optional<DWORD>(1));
}

}  // namespace e2e
