#pragma once
// Registering the program's window classes, and the ids of child windows.
#include <windows.h>

namespace platform {

// What differs between the program's window classes; everything else is the same for all.
struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
  UINT style = 0;
  HCURSOR cursor = nullptr;  // null: the window sets its own pointer
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
};

// Registers the class in this program's module; true when it is registered, by this call or
// an earlier one.
bool RegisterWindowClass(const WindowClass& windowClass);

// A child window's id as CreateWindowExW takes it.
inline HMENU ChildId(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

}  // namespace platform
