#pragma once
// Binds the engine's exports by name, each on its first call, and keeps the address.
#include <string>

#include "webview/engine_api.h"

namespace engine {

// Where export addresses come from, and how a failure is reported. The real one loads the
// library from the run directory and ends the process on failure; tests supply fakes.
class Library {
 public:
  virtual ~Library() = default;
  // Makes the library available; false when it cannot be found.
  virtual bool Load() = 0;
  // The address of an export, or null when the library lacks it.
  virtual void* Find(const char* name) = 0;
  // Reports a failure; the real library never returns from it.
  virtual void Fail(const std::string& text) = 0;
};

// The library's file name, as the failure texts name it.
inline constexpr char kLibraryFile[] = "node.dll";

// The export's name as the library exports it.
const char* ExportName(Export which);

// The failure texts.
std::string MissingLibraryText(const std::string& file);
std::string MissingFunctionText(const std::string& file, const std::string& function);

// The address of an export, bound on first use; a failure goes to the library's Fail.
// UseLibrary must have been called first.
void* Resolve(Export which);

// Chooses the library to bind from; forgets every address bound so far.
void UseLibrary(Library* library);

// The library that loads node.dll from the run directory.
Library& SystemLibrary();

}  // namespace engine

// Calls an engine export: ENGINE(wkeResize)(view, w, h).
#define ENGINE(name) (reinterpret_cast<::engine::name##_fn>(::engine::Resolve(::engine::k_##name)))
