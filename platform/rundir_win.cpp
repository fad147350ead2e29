#include <windows.h>

#include <vector>

#include "platform/app_state.h"
#include "platform/rundir.h"
#include "platform/text.h"

namespace platform {

void InitRunDirectory() {
  std::string& dir = State().runDirectory;
  // Grow the buffer until the whole path fits: a cut path would name the wrong folder.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return;
    if (n < buffer.size()) {
      dir = DirectoryOfPath(Narrow(std::wstring_view(buffer.data(), n)));
      break;
    }
    if (buffer.size() >= 32768) return;
    buffer.resize(buffer.size() * 2);
  }
  if (!dir.empty()) SetCurrentDirectoryW(Widen(CurrentDirectoryForm(dir)).c_str());
}

const std::string& RunDirectory() { return State().runDirectory; }

}  // namespace platform
