/*
 * Finds an RCDATA resource in the program's own module and returns a view of its bytes.
 */
#include "platform/resource.h"

#include <windows.h>

namespace platform {

std::optional<std::string_view> RcData(const wchar_t* name) {
  const HRSRC res = FindResourceW(nullptr, name, RT_RCDATA);
  // Each step runs only when the one before it succeeded, so any failure ends as nothing.
  const HGLOBAL loaded = res ? LoadResource(nullptr, res) : nullptr;
  const char* data = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!data) return std::nullopt;
  return std::string_view(data, SizeofResource(nullptr, res));
}

}  // namespace platform
