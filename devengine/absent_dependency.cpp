// A DLL the "missing dependency" engine imports and that is never copied beside it.
extern "C" __declspec(dllexport) int __cdecl AbsentDependencyFunction() { return 0; }
