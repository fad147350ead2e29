/* A 64-bit DLL named node.dll in the engine check's tests: it exports one of the engine's
   names, so that only its machine tells it from a real engine. */
__declspec(dllexport) void wkeInitializeEx(const void* settings) { (void)settings; }
