#pragma once
// The engine's message-only window: runs posted loads and repaints, and takes test commands.
#include <deque>
#include <string>

#include "platform/handles.h"

namespace devengine {

class Engine;

// Tests find it by class name and by the process id as its window name, then send it
// WM_COPYDATA. Loads arrive as posted messages, so they happen on the GUI thread from the
// message loop, never inside the call that asked for them.
class ControlWindow {
 public:
  // Private messages; wParam is a view id, never a pointer, so a destroyed view is harmless.
  static constexpr UINT kLoadMessage = WM_APP + 1;
  static constexpr UINT kRepaintMessage = WM_APP + 2;
  // A queued command is due; it carries nothing, the queue holds the text.
  static constexpr UINT kCommandMessage = WM_APP + 3;
  // WM_COPYDATA's dwData for commands.
  static constexpr ULONG_PTR kCommandTag = 0x54415256;

  explicit ControlWindow(Engine& engine);

  // Registers the class and creates the window on the calling (GUI) thread.
  bool Create();

  // Posts a private message for a view.
  bool Post(UINT message, int viewId) const;

  // Every message of the window, through platform::WindowProc.
  static constexpr char kBoundary[] = "control window";
  LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnCopyData(const COPYDATASTRUCT* data);
  void OnLoad(int viewId);
  void OnRepaint(int viewId);
  void OnCommand();

  Engine& m_engine;
  platform::UniqueWindow m_window;
  std::deque<std::string> m_commands;
};

}  // namespace devengine
