#include <windows.h>

#include <vector>

#include "platform/persistent.h"
#include "platform/rundir.h"
#include "platform/text.h"

namespace platform {
namespace {

// The folder of the program's executable, without a trailing backslash; empty until
// InitRunDirectory has found it (and if it could not). See persistent.h.
std::string& Directory() { return Persistent<std::string>(); }

}  // namespace

void InitRunDirectory() {
  std::string& dir = Directory();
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

const std::string& RunDirectory() { return Directory(); }

}  // namespace platform
