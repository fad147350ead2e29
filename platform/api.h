#pragma once
// What the program's handlers use: the main window and its controls by name, their geometry,
// the deferred destroy, and the run directory.
#include <windows.h>

#include <string_view>

#include "platform/control.h"
#include "platform/props.h"

namespace platform {

// The main window's system handle; null when it does not exist.
HWND WindowHandle();

// A control of the main window by its definition name; null when there is none.
Control* FindControl(std::string_view name);

// A control of the main window by its definition name, typed; null when there is none or it is
// of another kind. The one place where a control's kind is checked.
template <typename T>
T* Find(std::string_view name) {
  return dynamic_cast<T*>(FindControl(name));
}

// Geometry of the main window (empty name) or of one of its controls, read live.
int Read(std::string_view name, Prop prop);

// Writes a geometry property with its limits (see WriteProp).
void Write(std::string_view name, Prop prop, long long value);

// Has the main window destroyed by the program's loop once the current message (and any
// loop running inside it) has been handled; without the close query.
void RequestDestroy();

// The run directory as a new text from the allocator (the caller releases it), or null
// when it is empty.
char* RunDirectoryText();

}  // namespace platform
