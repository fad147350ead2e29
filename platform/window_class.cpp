#include "platform/window_class.h"

namespace platform {

bool RegisterWindowClass(const WindowClass& windowClass) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, windowClass.name, &wc)) return true;
  wc.style = windowClass.style;
  wc.lpfnWndProc = windowClass.procedure;
  wc.hInstance = instance;
  wc.hCursor = windowClass.cursor;
  wc.hIcon = windowClass.icon;
  wc.hIconSm = windowClass.smallIcon;
  wc.lpszClassName = windowClass.name;
  // No background brush: every class of the program paints its own background.
  return RegisterClassExW(&wc) != 0;
}

}  // namespace platform
