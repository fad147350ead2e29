/*
 * Resolves names from handlers to the main window or its controls and forwards geometry, destroy
 * requests and the run directory to them. Everything goes through MainWindow(), so before the
 * window exists reads give 0 and writes or destroy requests do nothing.
 */
#include "platform/api.h"

#include <cstring>

#include "platform/alloc.h"
#include "platform/app.h"
#include "platform/geometry.h"
#include "platform/rundir.h"

namespace platform {
namespace {

HWND HandleOf(std::string_view name) {
  if (name.empty()) return WindowHandle();
  Control* control = FindControl(name);
  return control ? control->Hwnd() : nullptr;
}

}  // namespace

HWND WindowHandle() {
  Window* window = MainWindow();
  return window ? window->Hwnd() : nullptr;
}

Control* FindControl(std::string_view name) {
  Window* window = MainWindow();
  return window ? window->Find(name) : nullptr;
}

int Read(std::string_view name, Prop prop) {
  const HWND hwnd = HandleOf(name);
  return hwnd ? ReadProp(hwnd, prop) : 0;
}

void Write(std::string_view name, Prop prop, long long value) {
  if (const HWND hwnd = HandleOf(name)) WriteProp(hwnd, prop, value);
}

void RequestDestroy() {
  if (Window* window = MainWindow(); window && window->Hwnd()) window->RequestDestroy();
}

char* RunDirectoryText() {
  const std::string& dir = RunDirectory();
  if (dir.empty()) return nullptr;
  // Allocate treats a refused allocation as fatal, so the result goes unchecked; the size counts
  // the terminating zero, which memcpy copies too.
  char* text = static_cast<char*>(Allocate(dir.size() + 1));
  std::memcpy(text, dir.c_str(), dir.size() + 1);
  return text;
}

}  // namespace platform
