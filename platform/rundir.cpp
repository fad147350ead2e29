/*
 * String steps for the run directory, kept apart from the system calls that find the executable's
 * path.
 */
#include "platform/rundir.h"

namespace platform {

std::string DirectoryOfPath(std::string_view modulePath) {
  const size_t cut = modulePath.rfind('\\');
  // "C:\App\x.exe" gives "C:\App"; "E:\x.exe" gives "E:".
  return cut == std::string_view::npos ? std::string() : std::string(modulePath.substr(0, cut));
}

std::string CurrentDirectoryForm(std::string_view runDirectory) {
  std::string dir(runDirectory);
  if (!dir.empty() && dir.back() == ':') dir += '\\';
  return dir;
}

}  // namespace platform
