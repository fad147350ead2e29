// Start-up time of the program: from just before the process is created to its main window
// first visible, and to the final layout (1720 x 920, buttons flush right, web view below the
// strip). Starts each given program in turn, several rounds; prints every start to standard
// error and, per program, the medians and the fastest starts.
//   start_bench.exe ROUNDS PROGRAM...
#include <windows.h>
// needs windows.h first
#include <mmsystem.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kClose = 3, kMinimize = 4, kWeb = 6;

struct Found {
  DWORD pid;
  HWND window;
};

BOOL CALLBACK FindWindowOf(HWND hwnd, LPARAM lp) {
  auto* found = reinterpret_cast<Found*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t cls[64] = {};
  GetClassNameW(hwnd, cls, 64);
  if (pid == found->pid && lstrcmpiW(cls, L"TarnivoWindow") == 0) {
    found->window = hwnd;
    return FALSE;
  }
  return TRUE;
}

RECT InParent(HWND window, int id) {
  RECT rc{};
  const HWND child = GetDlgItem(window, id);
  if (child && GetWindowRect(child, &rc)) MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rc), 2);
  return rc;
}

bool Is(const RECT& rc, int left, int top, int width, int height) {
  return rc.left == left && rc.top == top && rc.right - rc.left == width && rc.bottom - rc.top == height;
}

bool FinalLayout(HWND window) {
  RECT rc{};
  GetWindowRect(window, &rc);
  return rc.right - rc.left == 1720 && rc.bottom - rc.top == 920 && Is(InParent(window, kClose), 1688, 0, 32, 32) &&
         Is(InParent(window, kMinimize), 1656, 0, 32, 32) && Is(InParent(window, kWeb), 0, 32, 1720, 888);
}

double Ms(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
  return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

// One start: milliseconds to visible and to the final layout; negative when not reached in 20 s.
std::pair<double, double> StartOnce(const std::wstring& program) {
  LARGE_INTEGER f, t0, now;
  QueryPerformanceFrequency(&f);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  std::wstring cmd = L"\"" + program + L"\"";
  QueryPerformanceCounter(&t0);
  if (!CreateProcessW(program.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    return {-1, -1};
  }
  double visible = -1, laidOut = -1;
  Found found{pi.dwProcessId, nullptr};
  for (;;) {
    QueryPerformanceCounter(&now);
    const double t = Ms(t0, now, f);
    if (t > 20000 || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) break;
    if (!found.window) EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
    if (found.window && visible < 0 && IsWindowVisible(found.window)) visible = t;
    if (found.window && visible >= 0 && FinalLayout(found.window)) {
      laidOut = t;
      break;
    }
    Sleep(1);
  }
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return {visible, laidOut};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? -1 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::printf("usage: start_bench ROUNDS PROGRAM...\n");
    return 2;
  }
  timeBeginPeriod(1);
  const int rounds = _wtoi(argv[1]);
  const int programs = argc - 2;
  std::vector<std::vector<double>> visible(programs), laidOut(programs);
  // Rounds alternate the programs, each round in the other order, so that a slow moment of the
  // machine and whatever a start leaves warm for the next fall on both alike.
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < programs; ++i) {
      const int p = r % 2 ? programs - 1 - i : i;
      const auto [v, l] = StartOnce(argv[2 + p]);
      if (v < 0 || l < 0) {
        std::printf("start %d of %ls: not laid out within 20 s\n", r + 1, argv[2 + p]);
        return 1;
      }
      std::fprintf(stderr, "start %d of program %d: visible %.1f ms, laid out %.1f ms\n", r + 1, p, v, l);
      visible[p].push_back(v);
      laidOut[p].push_back(l);
      Sleep(300);
    }
  }
  // Per program: medians, then the fastest start of each (least disturbed by other work).
  for (int p = 0; p < programs; ++p) {
    std::printf("%d %.1f %.1f %.1f %.1f\n", p, Median(visible[p]), Median(laidOut[p]),
                *std::min_element(visible[p].begin(), visible[p].end()),
                *std::min_element(laidOut[p].begin(), laidOut[p].end()));
  }
  return 0;
}
