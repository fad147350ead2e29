#pragma once
// Binds the engine's exports by name, each on its first call, and keeps the address.
#include <string>

#include "platform/modal.h"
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

// The address of an export, bound on first use; a failure goes to the library's Fail, once:
// while it is being reported (its box may dispatch messages that would call the engine again)
// and while the fatal-error box is up, every export is null. UseLibrary must have been called
// first.
void* Resolve(Export which);

// Chooses the library to bind from; forgets every address bound so far.
void UseLibrary(Library* library);

// The library that loads node.dll from the run directory.
Library& SystemLibrary();

// One call into the engine. The engine may run a message loop of its own inside any call, so
// the call holds the same guard as a page box: a window closed meanwhile goes only once the
// outermost call has returned. An export that is unavailable (the library failed, or its
// failure is being reported right now) is not called and answers its type's default.
template <typename Fn>
class Call;

template <typename R, typename... Args>
class Call<R(__cdecl*)(Args...)> {
 public:
  explicit Call(void* address) : m_fn(reinterpret_cast<R(__cdecl*)(Args...)>(address)) {}
  R operator()(Args... args) const {
    if (!m_fn) return R();
    platform::ModalScope scope;
    return m_fn(args...);
  }

 private:
  R(__cdecl* m_fn)(Args...);
};

}  // namespace engine

// Calls an engine export: ENGINE(wkeResize)(view, w, h).
#define ENGINE(name) (::engine::Call<::engine::name##_fn>(::engine::Resolve(::engine::k_##name)))
