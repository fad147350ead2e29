/*
 * Starts the program and waits for its main window; without one it throws an error naming each
 * message box the process shows and, if the process already ended, its exit code. WaitForLayout
 * polls settled layout reads until one matches, and WaitForStartPage waits in the engine record
 * for the start page's load line.
 */
#include "session.h"

#include <stdexcept>

#include "message_box.h"
#include "text.h"

namespace e2e {

Session Session::Start(const LaunchOptions& options) { return StartIn(AppFolder::Standard(), options); }

Session Session::StartIn(const AppFolder& folder, const LaunchOptions& options) {
  Program program = Program::Start(folder, options);
  HWND window = WaitForVisibleMainWindow(program);
  if (window == nullptr) {
    std::string why = "the program showed no main window";
    for (HWND box : MessageBoxesOf(program.Id())) {
      const MessageBoxView view = ReadMessageBox(box);
      why += "; box \"" + Narrow(view.caption) + "\": " + Narrow(view.text);
    }
    // A zero timeout only checks; a process still running adds nothing. The code is printed as
    // signed, so 0xFFFFFFFF reads as -1.
    if (const std::optional<DWORD> code = program.WaitForExit(std::chrono::milliseconds(0))) {
      why += "; exit code " + std::to_string(static_cast<int>(*code));
    }
    throw std::runtime_error(why);
  }
  return Session(folder, std::move(program), window);
}

std::optional<LayoutSnapshot> Session::WaitForLayout(const LayoutSnapshot& expected,
                                                     std::chrono::milliseconds timeout) const {
  std::optional<LayoutSnapshot> last;
  WaitUntil(
      [&] {
        // An unsettled read keeps the previous value, so the result is the last settled layout,
        // not the last attempt.
        if (std::optional<LayoutSnapshot> now = TakeSettledLayout(m_window)) {
          last = now;
        }
        return last == expected;
      },
      timeout);
  return last;
}

::testing::AssertionResult Session::WaitForStartPage() const {
  // The expected line is built from this folder's own start page path.
  const std::string line = LoadedLine(Narrow(m_folder.StartPage()));
  if (m_record.WaitForLine(line)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the record never showed: " << line;
}

}  // namespace e2e
