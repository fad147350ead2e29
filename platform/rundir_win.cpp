#include <windows.h>

#include <vector>

#include "platform/rundir.h"
#include "platform/text.h"

namespace platform {
namespace {
std::string g_runDirectory;
}

void InitRunDirectory() {
  // Grow the buffer until the whole path fits: a cut path would name the wrong folder.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return;
    if (n < buffer.size()) {
      g_runDirectory = DirectoryOfPath(Narrow(std::wstring_view(buffer.data(), n)));
      break;
    }
    if (buffer.size() >= 32768) return;
    buffer.resize(buffer.size() * 2);
  }
  if (!g_runDirectory.empty()) SetCurrentDirectoryW(Widen(CurrentDirectoryForm(g_runDirectory)).c_str());
}

const std::string& RunDirectory() { return g_runDirectory; }

}  // namespace platform
