/* A program that imports a function Windows 7 does not have, so that the import check can be
   seen refusing it. The project builds for Windows 7, whose headers leave the function out, so
   it is declared here. */
#include <windows.h>

__declspec(dllimport) void WINAPI GetSystemTimePreciseAsFileTime(LPFILETIME time);

int wmain(void) {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return (int)(now.dwLowDateTime & 1);
}
