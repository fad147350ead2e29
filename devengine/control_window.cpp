#include "control_window.h"

#include <string>

#include "command_runner.h"
#include "engine.h"
#include "platform/window_proc.h"

namespace devengine {
namespace {

constexpr wchar_t kClassName[] = L"TarnivoDevEngineControl";

// An exception from a command or a load is recorded as the engine's error; it never unwinds
// into the window system.
struct RecordedBoundary {
  template <typename Body>
  static LRESULT Run(const char* where, Body&& body) noexcept {
    try {
      return body();
    } catch (...) {
      Engine::Instance().ReportError(where);
      return 0;
    }
  }
};

// The module of this DLL, not of the program: the window class belongs to the engine.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&ThisModule), &module)) {
    return nullptr;
  }
  return module;
}

}  // namespace

ControlWindow::ControlWindow(Engine& engine) : m_engine(engine) {}

bool ControlWindow::Create() {
  const HINSTANCE instance = ThisModule();
  if (instance == nullptr) return false;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = platform::WindowProc<ControlWindow, RecordedBoundary>;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return false;
  }
  const std::wstring name = std::to_wstring(GetCurrentProcessId());
  m_window.reset(CreateWindowExW(0, kClassName, name.c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this));
  return static_cast<bool>(m_window);
}

bool ControlWindow::Post(UINT message, int viewId) const {
  return PostMessageW(m_window.get(), message, static_cast<WPARAM>(viewId), 0) != FALSE;
}

LRESULT ControlWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COPYDATA:
      return OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case kLoadMessage:
      OnLoad(static_cast<int>(wParam));
      return 0;
    case kRepaintMessage:
      OnRepaint(static_cast<int>(wParam));
      return 0;
    case kCommandMessage:
      OnCommand();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Only queues: the sender waits for this answer, and running the command here could open a
// box whose loop keeps the sender blocked.
LRESULT ControlWindow::OnCopyData(const COPYDATASTRUCT* data) {
  if (data == nullptr || data->dwData != kCommandTag) return FALSE;
  const char* bytes = static_cast<const char*>(data->lpData);
  m_commands.emplace_back(bytes == nullptr ? "" : std::string(bytes, data->cbData));
  if (!PostMessageW(m_window.get(), kCommandMessage, 0, 0)) {
    m_commands.pop_back();
    m_engine.ReportError("PostMessageW command");
    return FALSE;
  }
  return TRUE;
}

void ControlWindow::OnLoad(int viewId) {
  if (const auto view = m_engine.FindById(viewId)) view->RunNextLoad();
}

void ControlWindow::OnRepaint(int viewId) {
  if (const auto view = m_engine.FindById(viewId)) view->RunPostedRepaint();
}

void ControlWindow::OnCommand() {
  if (m_commands.empty()) return;
  const std::string command = std::move(m_commands.front());
  m_commands.pop_front();
  RunCommand(m_engine, command);
}

}  // namespace devengine
