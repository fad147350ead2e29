#pragma once

// What the web view tests share: pages with a link, finding things on the screen, and a start
// of the program under another locale.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace e2e::web {

// Titles of the two linked fixture pages.
inline constexpr char kStartTitle[] = "Web start";
inline constexpr char kLinkedTitle[] = "Linked page";

// A standard folder whose start page links to a second page that has no link.
AppFolder FolderWithLinkedPages();

// Starts the folder's program and waits until the window is laid out, the start page has loaded
// and the window is in front; throws when it does not get there.
Session StartLaidOutInFront(const AppFolder& folder);

// Waits until the engine has told the program the given title `count` times.
bool WaitForTitle(const EngineRecord& record, std::string_view title, size_t count = 1);

// Sends a command through the engine's control window and waits until it has run: everything
// the program's thread had queued before (posted loads, repaints) has been handled by then.
::testing::AssertionResult Settle(const Session& session);

// Client area of a window in screen pixels.
RECT ClientOnScreen(HWND window);

// The middle of the link text the window shows on the screen; nothing when none is drawn.
std::optional<POINT> FindLinkOnScreen(HWND window);

// A point of the window's client area, on the screen, that shows no text: a blank stretch of the
// page's right half, above its footer.
POINT BlankPagePoint(HWND window);

// The program started under a given locale. Wine takes a process's locale from the Unix
// environment, which a program started by another Windows program inherits from its parent
// whatever its Windows environment says. A Unix program, though, gets the Windows environment
// it is started with as its Unix one; so the program is started through Wine's loader, runs in
// a process tree of its own and is found by its path. Ending the owner ends the program.
class ProgramUnderLocale {
 public:
  // Starts the folder's program with LC_ALL set to the locale; throws when no program of that
  // path appears.
  static ProgramUnderLocale Start(const AppFolder& folder, std::wstring_view locale);

  ProgramUnderLocale(ProgramUnderLocale&&) noexcept = default;
  ProgramUnderLocale& operator=(ProgramUnderLocale&&) = delete;
  ~ProgramUnderLocale();

  HANDLE Process() const { return m_process.get(); }
  DWORD Id() const { return m_id; }
  const EngineRecord& Record() const { return m_record; }

 private:
  ProgramUnderLocale(platform::UniqueHandle process, DWORD id, std::wstring recordFile)
      : m_process(std::move(process)), m_id(id), m_record(std::move(recordFile)) {}

  platform::UniqueHandle m_process;
  DWORD m_id = 0;
  EngineRecord m_record;
};

}  // namespace e2e::web
