#include "web_support.h"

#include <tlhelp32.h>

#include <algorithm>
#include <stdexcept>

#include "expected_layout.h"

namespace e2e::web {
namespace {

// Whether a colour is the page's link blue, allowing for smoothed text edges.
bool IsLinkBlue(COLORREF colour) {
  const int red = GetRValue(colour);
  const int green = GetGValue(colour);
  const int blue = GetBValue(colour);
  return blue >= 120 && red < 110 && blue - green >= 60;
}

// A variable of the test's own environment; empty when unset.
std::wstring Variable(const wchar_t* name) {
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) {
    return {};
  }
  std::wstring value(needed, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), needed));
  return value;
}

// A running process whose executable is exactly this file; nothing while there is none.
std::optional<std::pair<platform::UniqueHandle, DWORD>> OpenProcessRunning(const std::wstring& executable) {
  const platform::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) {
    return std::nullopt;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
    platform::UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION |
                                                   PROCESS_VM_READ | PROCESS_TERMINATE | SYNCHRONIZE,
                                               FALSE, entry.th32ProcessID));
    if (!process) {
      continue;
    }
    wchar_t image[MAX_PATH * 2] = {};
    DWORD length = MAX_PATH * 2;
    if (QueryFullProcessImageNameW(process.get(), 0, image, &length) &&
        EqualsIgnoringCase(std::wstring_view(image, length), executable) &&
        WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT) {
      return std::make_pair(std::move(process), entry.th32ProcessID);
    }
  }
  return std::nullopt;
}

}  // namespace

AppFolder FolderWithLinkedPages() {
  AppFolder folder = AppFolder::ForThisTest();
  folder.AddProgram();
  folder.AddEngine();
  folder.AddPage(L"web\\start.htm", L"FRONTPAGE.HTM");
  folder.AddPage(L"web\\linked.htm", L"linked.htm");
  return folder;
}

Session StartLaidOutInFront(const AppFolder& folder) {
  Session session = Session::StartIn(folder);
  if (session.WaitForLayout(SteadyLayout()) != SteadyLayout() || !session.WaitForStartPage() ||
      !BringToForeground(session.Window())) {
    throw std::runtime_error("the window was not laid out or the start page did not load");
  }
  return session;
}

bool WaitForTitle(const EngineRecord& record, std::string_view title, size_t count) {
  return record.WaitForLineCount(RecordLine({"notify", "wkeOnTitleChanged", Quoted(title)}), count);
}

::testing::AssertionResult Settle(const Session& session) {
  // A click outside the page hits no link, so the command changes nothing.
  if (RunEngineCommand(session.Process().Id(), session.Record(), {"click", "-1", "-1"})) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the engine did not run a command in time";
}

RECT ClientOnScreen(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  return client;
}

std::optional<POINT> FindLinkOnScreen(HWND window) {
  const RECT area = ClientOnScreen(window);
  if (area.right <= area.left || area.bottom <= area.top) {
    return std::nullopt;
  }
  const ScreenCapture capture = ScreenCapture::Take(area);
  RECT found{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (IsLinkBlue(capture.At(x, y))) {
        found = {std::min(found.left, static_cast<LONG>(x)), std::min(found.top, static_cast<LONG>(y)),
                 std::max(found.right, static_cast<LONG>(x)), std::max(found.bottom, static_cast<LONG>(y))};
      }
    }
  }
  if (found.right < found.left) {
    return std::nullopt;
  }
  return POINT{(found.left + found.right) / 2, (found.top + found.bottom) / 2};
}

POINT BlankPagePoint(HWND window) {
  const RECT area = ClientOnScreen(window);
  // Pages put their few lines at the top left; the footer is the bottom 20 pixels.
  return {area.left + (area.right - area.left) * 3 / 4, area.top + (area.bottom - area.top) * 2 / 3};
}

ProgramUnderLocale ProgramUnderLocale::Start(const AppFolder& folder, std::wstring_view locale) {
  // Wine names its loader as a Unix path; Z: is the Unix root. The loader finds the rest of
  // Wine from its own name, so the command line keeps the Unix form.
  const std::wstring unixLoader = Variable(L"WINELOADER");
  if (unixLoader.empty() || unixLoader.front() != L'/') {
    throw std::runtime_error("WINELOADER does not name Wine's loader; not running under Wine?");
  }
  std::wstring loader = L"Z:" + unixLoader;
  std::replace(loader.begin(), loader.end(), L'/', L'\\');

  const std::wstring recordFile = folder.File(L"record.txt");
  std::wstring commandLine = L"\"" + unixLoader + L"\" \"" + folder.ProgramFile() + L"\"";
  // A Unix program gets no process of its own here: the handles stay empty.
  const StartedProcess loaderProcess =
      StartProcess(loader, commandLine,
                   EnvironmentBlock({{L"LC_ALL", std::wstring(locale)}, {L"TARNIVO_ENGINE_RECORD", recordFile}}),
                   folder.AsCurrentDirectory());

  std::optional<std::pair<platform::UniqueHandle, DWORD>> found;
  WaitUntil([&] { return (found = OpenProcessRunning(folder.ProgramFile())).has_value(); });
  if (!found) {
    throw std::runtime_error("no process of " + Narrow(folder.ProgramFile()) + " appeared");
  }
  return ProgramUnderLocale(std::move(found->first), found->second, recordFile);
}

ProgramUnderLocale::~ProgramUnderLocale() {
  if (m_process && WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(m_process.get(), 0xDEAD);
    WaitForSingleObject(m_process.get(), static_cast<DWORD>(kDefaultTimeout.count()));
  }
}

}  // namespace e2e::web
