// Linked into the engine build that needs the test library (dependency.cpp): the import is
// used at load, so the engine loads only where the loader finds that library.
extern "C" __declspec(dllimport) int __cdecl TarnivoDependencyAnswer();

namespace {

[[maybe_unused]] const int g_answer = TarnivoDependencyAnswer();

}  // namespace
