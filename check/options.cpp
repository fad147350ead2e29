/*
 * Turns the argument list into Options or a one-line usage error. The child form applies only when
 * its option comes first, followed by exactly an engine and a page. Otherwise the arguments are
 * --json, --static and at most one non-empty folder, in any order.
 */
#include "check/options.h"

namespace check {

std::optional<Options> ParseOptions(const std::vector<std::wstring>& arguments, std::wstring& error) {
  Options options;
  if (!arguments.empty() && arguments[0] == kChildOption) {
    if (arguments.size() != 3) {
      error = L"the live start's child takes an engine and a page";
      return std::nullopt;
    }
    options.child = true;
    options.engine = arguments[1];
    options.page = arguments[2];
    return options;
  }
  bool folderGiven = false;
  for (const std::wstring& argument : arguments) {
    if (argument == L"--json") {
      options.json = true;
    } else if (argument == L"--static") {
      options.staticOnly = true;
    } else if (argument.size() > 1 && argument[0] == L'-' && argument != L"-") {
      error = L"unknown option " + argument + L" (usage: TarnivoCheck.exe [FOLDER] [--json] [--static])";
      return std::nullopt;
    } else if (folderGiven) {
      error = L"more than one folder given (usage: TarnivoCheck.exe [FOLDER] [--json] [--static])";
      return std::nullopt;
    } else if (argument.empty()) {
      error = L"the folder is an empty text (usage: TarnivoCheck.exe [FOLDER] [--json] [--static])";
      return std::nullopt;
    } else {
      options.folder = argument;
      folderGiven = true;
    }
  }
  return options;
}

}  // namespace check
