// The library's entry point: records when the process detaches it, so that a test can tell a
// process that ended through ExitProcess (the libraries' detach code runs) from one that was
// terminated (it does not).
#include <windows.h>

#include "engine.h"

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_DETACH) devengine::Engine::Instance().Record().Append(devengine::RecordLine("detach"));
  return TRUE;
}
