#pragma once
// The engine functions the shell binds, from the shell's own export list (webview/engine_api.h),
// and which of them it needs while starting: the shell binds each on its first call, so one
// that is missing shows its "DLL ERROR" box either at start or only when a page or a person
// first makes the shell call it.
#include <string>
#include <vector>

namespace check {

struct RequiredExport {
  const char* name;
  bool atStart;  // called while the shell starts and shows its start page
};

// Every export of the shell's list, in the list's order.
const std::vector<RequiredExport>& RequiredExports();

// The required names missing from `exported` (exact, case-sensitive names), split by when the
// shell would first ask for them.
struct MissingExports {
  std::vector<std::string> atStart;
  std::vector<std::string> onUse;
};
MissingExports FindMissingExports(const std::vector<std::string>& exported);

}  // namespace check
