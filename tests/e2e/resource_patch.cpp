/*
 * Rewrites an RCDATA resource of an executable on disk in every language it already exists in. The
 * module is first loaded as data only to list those languages, and that handle is released before
 * a resource update is opened on the same file. The update then sets the same bytes for each
 * language and is written in one commit, or discarded if any step throws. Every failure message
 * carries the Windows last-error code.
 */
#include "resource_patch.h"

#include <windows.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "text.h"

namespace e2e {
namespace {

// Reads GetLastError while building the message, so call it directly after the failing API call,
// before anything else can change the code.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + " (error " + std::to_string(GetLastError()) + ")");
}

// Loaded as a data file and image resource, the module's code does not run; only its resources are
// read.
platform::UniqueModule OpenAsData(const std::wstring& module) {
  platform::UniqueModule loaded(
      LoadLibraryExW(module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!loaded) {
    Fail("cannot open " + Narrow(module) + " for its resources");
  }
  return loaded;
}

// The parameter carries the vector to append to; returning TRUE keeps the enumeration going over
// every language.
BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR parameter) {
  reinterpret_cast<std::vector<WORD>*>(parameter)->push_back(language);
  return TRUE;
}

// The module handle lives only for this call, so the file is free again when ReplaceRcData opens
// it for update. The enumeration's own result is not checked: an empty list, from a missing name
// or a failed call alike, is the error raised.
std::vector<WORD> LanguagesOf(const std::wstring& module, const std::wstring& name) {
  const platform::UniqueModule loaded = OpenAsData(module);
  std::vector<WORD> languages;
  EnumResourceLanguagesW(loaded.get(), RT_RCDATA, name.c_str(), CollectLanguage,
                         reinterpret_cast<LONG_PTR>(&languages));
  if (languages.empty()) {
    throw std::runtime_error("no RCDATA resource " + Narrow(name) + " in " + Narrow(module));
  }
  return languages;
}

// An open resource update; discarded unless committed.
class ResourceUpdate {
 public:
  // FALSE keeps all existing resources in the file; only those set through this update change.
  explicit ResourceUpdate(const std::wstring& module) : m_update(BeginUpdateResourceW(module.c_str(), FALSE)) {
    if (m_update == nullptr) {
      Fail("cannot open " + Narrow(module) + " for writing resources");
    }
  }
  ResourceUpdate(const ResourceUpdate&) = delete;
  ResourceUpdate& operator=(const ResourceUpdate&) = delete;
  // Ended without Commit, for instance after Set throws, the update is discarded and the file
  // stays as it was.
  ~ResourceUpdate() {
    if (m_update != nullptr) {
      EndUpdateResourceW(m_update, TRUE);
    }
  }

  void Set(const std::wstring& name, WORD language, std::string_view bytes) {
    if (bytes.empty()) {
      throw std::invalid_argument("a resource needs at least one byte");
    }
    if (!UpdateResourceW(m_update, RT_RCDATA, name.c_str(), language, const_cast<char*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()))) {
      Fail("cannot update resource " + Narrow(name));
    }
  }

  void Commit() {
    // Cleared before ending, so the destructor never ends the same update a second time, even when
    // this commit fails.
    HANDLE update = std::exchange(m_update, nullptr);
    if (!EndUpdateResourceW(update, FALSE)) {
      Fail("cannot write the updated resources");
    }
  }

 private:
  HANDLE m_update;
};

}  // namespace

// A resource present in two languages gets two Set calls with the same bytes and a single commit.
void ReplaceRcData(const std::wstring& module, const std::wstring& name, std::string_view bytes) {
  const std::vector<WORD> languages = LanguagesOf(module, name);
  ResourceUpdate update(module);
  for (WORD language : languages) {
    update.Set(name, language, bytes);
  }
  update.Commit();
}

}  // namespace e2e
