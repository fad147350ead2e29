#include "webview/binding.h"

#include "platform/fatal.h"

namespace engine {
namespace {

const char* const kNames[kExportCount] = {
#define TARNIVO_ENGINE_NAME(name, ret, params) #name,
    TARNIVO_ENGINE_EXPORTS(TARNIVO_ENGINE_NAME)
#undef TARNIVO_ENGINE_NAME
};

void* g_bound[kExportCount] = {};
Library* g_library = nullptr;
bool g_loaded = false;
bool g_failing = false;  // a failure is being reported

// Reports a failure once; the engine is not called while the report is on the screen. The
// box runs a loop of its own, so it holds a modal scope like every other box.
void Report(Library& library, const std::string& text) {
  g_failing = true;
  platform::ModalScope modal;
  library.Fail(text);
  g_failing = false;
}

}  // namespace

const char* ExportName(Export which) { return kNames[which]; }

std::string MissingLibraryText(const std::string& file) {
  return "同目录下无法找到DLL文件:\"" + file + "\".请与作者联系.";
}

std::string MissingFunctionText(const std::string& file, const std::string& function) {
  return "无法定位DLL文件:\"" + file + "\"当中的\"" + function + "\"函数.";
}

void* Resolve(Export which) {
  if (g_failing || platform::FatalBoxOpen()) return nullptr;
  if (void* bound = g_bound[which]) return bound;
  Library& library = *g_library;  // set by UseLibrary before the first engine call
  if (!g_loaded) {
    if (!library.Load()) {
      Report(library, MissingLibraryText(kLibraryFile));
      return nullptr;
    }
    g_loaded = true;
  }
  void* address = library.Find(kNames[which]);
  if (!address) {
    Report(library, MissingFunctionText(kLibraryFile, kNames[which]));
    return nullptr;
  }
  g_bound[which] = address;
  return address;
}

void UseLibrary(Library* library) {
  g_library = library;
  g_loaded = false;
  g_failing = false;
  for (void*& bound : g_bound) bound = nullptr;
}

}  // namespace engine
