#include <windows.h>

#include "platform/rundir.h"
#include "platform/text.h"
#include "webview/binding.h"

namespace engine {
namespace {

class RunDirectoryLibrary : public Library {
 public:
  bool Load() override {
    // Only the copy beside the program is ever used: a library of the same name planted in a
    // folder of the system's search path must not run in this process.
    const std::string& dir = platform::RunDirectory();
    if (dir.empty()) return false;
    const std::wstring path = platform::Widen(dir + "\\" + kLibraryFile);
    m_module = GetModuleHandleW(path.c_str());
    // Loaded by full path; LOAD_WITH_ALTERED_SEARCH_PATH makes the engine's own folder the
    // first place searched for the libraries it imports, on every Windows this program runs
    // on. LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR would do the same more narrowly, but Windows 7
    // without update KB2533623 rejects it and the engine would not load at all.
    if (!m_module) m_module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    return m_module != nullptr;
  }

  void* Find(const char* name) override { return reinterpret_cast<void*>(GetProcAddress(m_module, name)); }

  void Fail(const std::string& text) override {
    MessageBoxW(nullptr, platform::Widen(text).c_str(), L"DLL ERROR", MB_ICONERROR);
    // The program cannot go on without its engine; this is a failure, so the code says so.
    // The box may have been raised inside an engine callback, so the process ends without
    // the libraries' detach code: the engine's would run under the loader lock while this
    // thread is still inside the engine.
    TerminateProcess(GetCurrentProcess(), 1);
    for (;;) Sleep(INFINITE);  // TerminateProcess does not return for the calling process
  }

 private:
  HMODULE m_module = nullptr;  // stays loaded until the process ends
};

}  // namespace

Library& SystemLibrary() {
  static RunDirectoryLibrary library;
  return library;
}

}  // namespace engine
