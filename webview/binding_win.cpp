#include <windows.h>

#include "platform/fatal.h"
#include "platform/persistent.h"
#include "platform/rundir.h"
#include "platform/text.h"
#include "webview/binding.h"

namespace engine {
namespace {

// How the engine's own dependencies are searched for. Where the system can narrow the search
// (Windows 8 and later, and Windows 7 with the update that added SetDefaultDllDirectories),
// they come from the engine's folder and the system folders only, never from a folder on
// PATH, where anyone with write access could plant a library. Elsewhere
// LOAD_WITH_ALTERED_SEARCH_PATH still puts the engine's folder first; the narrow flags would
// make such a system refuse the engine altogether.
DWORD SearchFlags() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto narrow = kernel ? reinterpret_cast<SetDefaultDllDirectoriesFn>(
                                   reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")))
                             : nullptr;
  if (narrow && narrow(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)) {
    return LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  }
  return LOAD_WITH_ALTERED_SEARCH_PATH;
}

class RunDirectoryLibrary : public Library {
 public:
  bool Load() override {
    // Only the copy beside the program is ever used: a library of the same name planted in a
    // folder of the system's search path must not run in this process.
    const std::string& dir = platform::RunDirectory();
    if (dir.empty()) return false;
    const std::wstring path = platform::Widen(dir + "\\" + kLibraryFile);
    m_module = GetModuleHandleW(path.c_str());
    if (!m_module) m_module = LoadLibraryExW(path.c_str(), nullptr, SearchFlags());
    return m_module != nullptr;
  }

  void* Find(const char* name) override { return reinterpret_cast<void*>(GetProcAddress(m_module, name)); }

  void Fail(const std::string& text) override {
    // The program cannot go on without its engine; this is a failure, so the code says so.
    // The box may come inside an engine callback; the end processing does not run.
    platform::ReportAndEnd(L"DLL ERROR", text, 1, platform::EndProcessing::Skip);
  }

 private:
  HMODULE m_module = nullptr;  // stays loaded until the process ends
};

}  // namespace

Library& SystemLibrary() { return platform::Persistent<RunDirectoryLibrary>(); }

}  // namespace engine
