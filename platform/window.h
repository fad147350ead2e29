#pragma once
// A top-level window of the program, built from its definition together with its controls.
#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/control.h"
#include "platform/handles.h"

namespace platform {

// Posted to a window whose close was requested, so that the program's loop wakes up and
// destroys it between two messages.
constexpr UINT kDestroyRequest = WM_APP + 0x101;

// Finds the handler bound to a name in the definition; null when there is none.
using HandlerLookup = std::function<Handler(const std::string&)>;

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates the window hidden, then its controls, stacked in definition order. False when the
  // system refused the window or a control.
  bool Build(const Definition& definition, const HandlerLookup& lookup);
  // Shows the controls that the definition makes visible, without activating them.
  void ShowControls();
  // Runs the handler bound to the window's "created" event.
  void RaiseCreated();
  // Shows the window in its start state, if it still exists and is meant to be visible.
  void ShowAtStart();

  HWND Hwnd() const { return m_hwnd; }
  Control* Find(std::string_view name) const;
  // The control with this child-window id; null when there is none.
  Control* FindById(int id) const;
  // Records that the window is to be destroyed (see RequestClose); returns at once.
  void RequestDestroy();
  // Moves the keyboard focus to the next (or previous) control of the focus cycle.
  bool MoveFocus(bool backwards);
  // Whether Tab moves the focus here (the window has a focus cycle).
  bool TakesTab() const { return !m_focusCycle.empty(); }
  // Enter and Esc at window level, when the definition asks for them; true when taken.
  bool TakeKey(WPARAM key);

  // Every message of the window, through WindowProc (window_proc.h).
  static constexpr char kBoundary[] = "window";
  LRESULT OnMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

 private:
  void OnActivate(bool active);
  void LoadIcons(const Entry& entry);

  HWND m_hwnd = nullptr;  // destroyed by the destroy request, WM_CLOSE or the system
  Entry m_entry;
  Handler m_created = nullptr;
  std::vector<std::unique_ptr<Control>> m_controls;
  std::vector<bool> m_visible;
  std::vector<HWND> m_focusCycle;
  HWND m_lastFocus = nullptr;
  UniqueBrush m_background;
  UniqueIcon m_bigIcon;
  UniqueIcon m_smallIcon;
};

}  // namespace platform
