#pragma once
// A control without visible presence that raises "tick" every interval milliseconds.
#include "platform/control.h"

namespace platform {

class TimerControl : public Control {
 public:
  bool Create(HWND parent, int id, const Entry& entry) override;
  HWND Hwnd() const override { return m_hwnd; }
  bool HasPresence() const override { return false; }

  // Every message of the timer's window, through WindowProc (window_proc.h).
  static constexpr char kBoundary[] = "timer";
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  HWND m_hwnd = nullptr;  // hidden child, destroyed with the parent window
};

}  // namespace platform
