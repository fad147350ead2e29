// A library of the tests that one engine build imports, so that a test can put it where the
// engine may or may not find it: beside the engine, or only in a folder on PATH.
extern "C" __declspec(dllexport) int __cdecl TarnivoDependencyAnswer() { return 42; }
