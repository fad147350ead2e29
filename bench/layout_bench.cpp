// Measures one layout tick on real windows: the same property reads and writes the shell's
// layout timer performs, 20 times a second, for the life of the main window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "platform/geometry.h"
#include "shell/layout.h"

namespace {

// Routes the shell's layout reads and writes to real windows. Each shell::Part value indexes hwnd,
// so parts must be 0 to 3. Each shell::Prop is cast straight to platform::Prop, so the two enums
// must share their values.
class Surface : public shell::LayoutSurface {
 public:
  HWND hwnd[4] = {};
  int Read(shell::Part part, shell::Prop g) override {
    return platform::ReadProp(hwnd[static_cast<int>(part)], static_cast<platform::Prop>(g));
  }
  void Write(shell::Part part, shell::Prop g, long long value) override {
    platform::WriteProp(hwnd[static_cast<int>(part)], static_cast<platform::Prop>(g), value);
  }
};

// The counter ticks between a and b, divided by the counter's ticks per second: 3,000,000 counts
// at a frequency of 10,000,000 give 0.3 s.
double Seconds(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
  return static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 2000;
  Surface s;
  s.hwnd[0] = CreateWindowExW(WS_EX_APPWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 1102,
                              683, nullptr, nullptr, nullptr, nullptr);
  s.hwnd[1] =
      CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 984, 0, 32, 32, s.hwnd[0], nullptr, nullptr, nullptr);
  s.hwnd[2] =
      CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, 1016, 0, 32, 32, s.hwnd[0], nullptr, nullptr, nullptr);
  s.hwnd[3] = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 128, 88, 152, 128, s.hwnd[0], nullptr, nullptr,
                              nullptr);
  for (HWND h : s.hwnd) {
    if (!h) {
      std::printf("could not create the windows\n");
      return 1;
    }
  }
  shell::LayoutTick(s);  // the first tick resizes; the steady state is what runs all day
  LARGE_INTEGER f, a, b;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&a);
  for (int i = 0; i < ticks; ++i) {
    shell::LayoutTick(s);
    // Dispatching what is queued after each tick keeps the messages the writes cause from piling
    // up, and puts their handling inside the timed span.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  QueryPerformanceCounter(&b);
  // The share of one core at twenty ticks a second: 50 us per tick prints 50e-6 x 20 x 100 = 0.10
  // %.
  const double perTick = Seconds(a, b, f) / ticks;
  std::printf("layout tick: %.1f us per tick over %d ticks (%.2f%% of one core at 20 ticks/s)\n", perTick * 1e6, ticks,
              perTick * 20 * 100);
  DestroyWindow(s.hwnd[0]);
  return 0;
}
