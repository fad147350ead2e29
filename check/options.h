#pragma once
// The checker's command line: TarnivoCheck.exe [FOLDER] [--json] [--static], and the hidden form in which
// the checker starts itself for the live start.
#include <optional>
#include <string>
#include <vector>

namespace check {

// The option that starts the live start's child: --live-start-child ENGINE PAGE.
inline constexpr wchar_t kChildOption[] = L"--live-start-child";

struct Options {
  std::wstring folder;  // empty: the checker's own folder
  bool json = false;
  bool staticOnly = false;  // only the checks that read files: no live start, no screen
  bool child = false;       // the live start's child
  std::wstring engine;      // the child's engine file
  std::wstring page;        // the child's test page
};

// The options, or nothing with `error` set to a one-line message (a usage error).
std::optional<Options> ParseOptions(const std::vector<std::wstring>& arguments, std::wstring& error);

}  // namespace check
