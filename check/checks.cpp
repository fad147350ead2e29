/*
 * Runs the separate checks of a run folder. Most of them build a CheckResult with a verdict, a
 * detail sentence that ends in advice, and named figures added through Add. CheckEngineFile reads
 * node.dll once and hands the parsed image on. CheckExports and CheckDependencies take that image
 * and return NotRun when it is null, so engine_file must run first. The supervisor config, start
 * page and screen checks stand alone.
 */
#include "check/checks.h"

#include <algorithm>
#include <set>

#include "check/engine_exports.h"
#include "check/files.h"
#include "check/page_scan.h"
#include "check/screen_fit.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "supervisor/config.h"

namespace check {
namespace {

// Comma-separated list for detail text: an empty vector gives an empty string, and one name gives
// that name alone.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

// Lowercases ASCII letters only, whatever the locale. Other bytes, including those of UTF-8
// sequences, pass through unchanged.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

std::wstring SystemFolder() {
  wchar_t buffer[MAX_PATH] = {};
  // GetSystemDirectoryW returns the length copied, or the size needed when MAX_PATH is too small.
  // Both that case and failure give an empty string, which FoundOnSearchPath skips.
  const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

std::wstring WindowsFolder() {
  wchar_t buffer[MAX_PATH] = {};
  const UINT n = GetSystemWindowsDirectoryW(buffer, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::wstring(buffer, n) : std::wstring();
}

// The folders of PATH, which the loader searches last.
std::vector<std::wstring> PathFolders() {
  std::vector<std::wstring> folders;
  // Called with no buffer, it returns the size needed with the terminating null included; zero
  // means there is no PATH to split.
  const DWORD needed = GetEnvironmentVariableW(L"PATH", nullptr, 0);
  if (needed == 0) return folders;
  std::wstring path(needed, L'\0');
  const DWORD n = GetEnvironmentVariableW(L"PATH", path.data(), needed);
  // A length at or above the buffer means PATH grew between the two calls, and the walk then goes
  // without PATH folders.
  if (n == 0 || n >= needed) return folders;
  path.resize(n);
  size_t start = 0;
  // Splits on ';', clamping a missing separator to the end and skipping empty pieces.
  // "C:\a;;D:\b;" yields C:\a and D:\b; the last pass starts at 11 = size and leaves at 12.
  while (start <= path.size()) {
    const size_t end = std::min(path.find(L';', start), path.size());
    if (end > start) folders.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

// API set names are resolved by the system's own table, not found as files.
bool IsApiSet(const std::string& dll) {
  const std::string lower = Lower(dll);
  // rfind at position 0 tests only the prefix, and the name is lowercased first, so API-MS- and
  // api-ms- both count.
  return lower.rfind("api-ms-", 0) == 0 || lower.rfind("ext-ms-", 0) == 0;
}

// Walks the engine's imports, and the imports of the DLLs it takes from its own folder, the
// way the loader finds them for a library loaded by full path with its folder searched first
// (the system folder is the 32-bit one for this 32-bit process, as for the shell).
class DependencyWalk {
 public:
  // The search order the walk models: the engine's folder, then the system folder, the Windows
  // folder and each PATH folder in turn.
  explicit DependencyWalk(std::wstring folder) : m_folder(std::move(folder)) {
    m_searched = {m_folder, SystemFolder(), WindowsFolder()};
    for (std::wstring& path : PathFolders()) m_searched.push_back(std::move(path));
  }

  void Walk(const PeImage& image, const std::string& from, int depth) {
    for (const PeImport& import : image.imports) {
      const std::string key = Lower(import.dll);
      // m_seen holds lowercased names. A DLL imported by several modules, or spelled in different
      // letter case, is checked and reported once, under the first importer met.
      if (!m_seen.insert(key).second) continue;
      m_imports.push_back(import.dll);
      const std::wstring name = platform::Widen(import.dll);
      // A DLL beside the engine is taken from there and opened to check its own architecture and
      // imports. DLLs found only in the other folders are never opened.
      if (IsFile(m_folder + L"\\" + name)) {
        InFolder(import.dll, from, depth);
        continue;
      }
      if (FoundOnSearchPath(name)) continue;
      std::string entry = import.dll;
      if (!from.empty()) entry += " (needed by " + from + ")";
      // An API set name is never a file, so it is listed apart, ahead of the delay-load test. Only
      // a non-delayed import found nowhere lands in m_missing and fails the check.
      if (IsApiSet(import.dll)) {
        m_apiSets.push_back(import.dll);
      } else if (import.delayed) {
        // Loaded on the first call of one of its functions: the engine starts without it.
        m_missingDelayed.push_back(std::move(entry));
      } else {
        m_missing.push_back(std::move(entry));
      }
    }
  }

  const std::vector<std::string>& Imports() const { return m_imports; }
  const std::vector<std::string>& Missing() const { return m_missing; }
  const std::vector<std::string>& Unusable() const { return m_unusable; }
  const std::vector<std::string>& ApiSets() const { return m_apiSets; }
  const std::vector<std::string>& MissingDelayed() const { return m_missingDelayed; }

 private:
  bool FoundOnSearchPath(const std::wstring& name) const {
    for (const std::wstring& where : m_searched) {
      std::wstring path = where;
      path += L'\\';
      path += name;
      // An empty folder from a failed SystemFolder or WindowsFolder is skipped, since it would
      // make the path "\name", relative to the current drive's root.
      if (!where.empty() && IsFile(path)) return true;
    }
    return false;
  }

  // A DLL that ships beside the engine: it must itself be a sound x86 DLL whose imports are found.
  void InFolder(const std::string& dll, const std::string& from, int depth) {
    DWORD error = 0;
    const auto bytes = ReadWholeFile(m_folder + L"\\" + platform::Widen(dll), error);
    if (!bytes) {
      m_unusable.push_back(dll + ": cannot be read, " + ErrorText(error));
      return;
    }
    const PeRead read = ReadPe(bytes->data(), bytes->size());
    if (!read.image) {
      m_unusable.push_back(dll + ": " + read.error);
    } else if (read.image->machine != kMachineI386 || read.image->pe32plus) {
      m_unusable.push_back(dll + ": built for " + MachineName(read.image->machine) + ", not for x86 (32-bit)");
    } else if (depth < 4) {
      Walk(*read.image, from.empty() ? dll : from + " > " + dll, depth + 1);
    }
  }

  std::wstring m_folder;
  std::vector<std::wstring> m_searched;
  std::set<std::string> m_seen;
  // Each distinct import in its own spelling, from every level walked, whether it was found or
  // not.
  std::vector<std::string> m_imports;
  std::vector<std::string> m_missing;
  std::vector<std::string> m_unusable;
  std::vector<std::string> m_apiSets;
  std::vector<std::string> m_missingDelayed;
};

}  // namespace

// The verdict is kFail, and checked = false marks the result as skipped rather than run.
CheckResult NotRun(const char* name) {
  CheckResult result{name, Verdict::kFail};
  result.detail = "not checked: node.dll failed the engine_file check; fix that first.";
  result.checked = false;
  return result;
}

// Tests in order, each failure returning with its advice: present, readable, PE, x86 and not
// PE32+, then a DLL. Only a pass moves the parsed image into image; otherwise image keeps its
// value.
CheckResult CheckEngineFile(const std::wstring& folder, std::optional<PeImage>& image) {
  CheckResult result{"engine_file", Verdict::kFail};
  const std::wstring path = folder + L"\\" + kEngineFile;
  result.Add("path", platform::Narrow(path));
  if (!IsFile(path)) {
    result.detail = "node.dll is not in the folder. Copy the engine's 32-bit node.dll beside Tarnivo.exe.";
    return result;
  }
  DWORD error = 0;
  const auto bytes = ReadWholeFile(path, error);
  if (!bytes) {
    result.detail = "node.dll cannot be read: " + ErrorText(error) + ". Check its permissions.";
    return result;
  }
  result.Add("size", static_cast<long long>(bytes->size()));
  PeRead read = ReadPe(bytes->data(), bytes->size());
  if (!read.image) {
    result.detail = "node.dll is not a usable DLL: " + read.error + ". Copy the engine's node.dll again.";
    return result;
  }
  const PeImage& pe = *read.image;
  result.Add("machine", MachineName(pe.machine));
  if (pe.machine != kMachineI386 || pe.pe32plus) {
    // wide picks the wording: AMD64, ARM64 or a PE32+ header is called 64-bit, and any other
    // machine just not x86.
    const bool wide = pe.machine == kMachineAmd64 || pe.machine == kMachineArm64 || pe.pe32plus;
    result.detail = std::string("node.dll is ") + (wide ? "a 64-bit" : "not an x86") + " DLL (" +
                    MachineName(pe.machine) + "); the shell is a 32-bit program and can load only a 32-bit " +
                    "(x86) node.dll. Use the engine's 32-bit build.";
    return result;
  }
  if (!pe.dll) {
    result.detail = "node.dll is a program, not a DLL. Copy the engine's node.dll in its place.";
    return result;
  }
  result.verdict = Verdict::kPass;
  result.detail = "node.dll is a 32-bit (x86) DLL with a sound PE header.";
  image = std::move(read.image);
  return result;
}

CheckResult CheckExports(const PeImage* image) {
  if (image == nullptr) return NotRun("exports");
  CheckResult result{"exports"};
  const MissingExports missing = FindMissingExports(image->exports);
  const auto required = static_cast<long long>(RequiredExports().size());
  result.Add("required", required).Add("missing_at_start", missing.atStart).Add("missing_on_use", missing.onUse);
  if (missing.atStart.empty() && missing.onUse.empty()) {
    result.detail = "node.dll exports all " + std::to_string(required) + " functions the shell uses.";
    return result;
  }
  result.verdict = Verdict::kFail;
  // The count covers both lists. Two missing at start and one on use, of 60 required, reads "lacks
  // 3 of the 60 functions".
  std::string text = "node.dll lacks " + std::to_string(missing.atStart.size() + missing.onUse.size()) + " of the " +
                     std::to_string(required) + " functions the shell uses.";
  if (!missing.atStart.empty()) {
    text += " Needed at start (the shell shows \"DLL ERROR\" and ends at once): " + Join(missing.atStart) + ".";
  }
  if (!missing.onUse.empty()) {
    text +=
        " Needed only on use (the shell starts, and ends with \"DLL ERROR\" when the function is first "
        "needed): " +
        Join(missing.onUse) + ".";
  }
  result.detail = text + " Use an engine version that exports them.";
  return result;
}

CheckResult CheckDependencies(const std::wstring& folder, const PeImage* image) {
  if (image == nullptr) return NotRun("dependencies");
  CheckResult result{"dependencies"};
  DependencyWalk walk(folder);
  walk.Walk(*image, "", 0);
  result.Add("imports", walk.Imports()).Add("missing", walk.Missing()).Add("unusable", walk.Unusable());
  // Verdict precedence: a missing or unusable DLL fails. Otherwise API sets or missing
  // delay-loaded DLLs warn, adding their lists. Otherwise the verdict is left as it started.
  if (!walk.Missing().empty() || !walk.Unusable().empty()) {
    result.verdict = Verdict::kFail;
    std::string text = "the engine cannot be loaded:";
    if (!walk.Missing().empty()) {
      text += " not found in the engine's folder, the system folders or PATH: " + Join(walk.Missing()) + ".";
    }
    if (!walk.Unusable().empty()) text += " unusable: " + Join(walk.Unusable()) + ".";
    result.detail = text + " Copy the missing DLLs (32-bit) beside node.dll or install the runtime they belong to.";
  } else if (!walk.ApiSets().empty() || !walk.MissingDelayed().empty()) {
    result.verdict = Verdict::kWarn;
    result.Add("api_sets", walk.ApiSets()).Add("missing_delay_loaded", walk.MissingDelayed());
    std::string text = "the DLLs the engine needs to load are found.";
    if (!walk.MissingDelayed().empty()) {
      text += " Not found, but loaded only when first used (the engine fails then): " + Join(walk.MissingDelayed()) +
              "; copy them beside node.dll if the engine's supplier lists them.";
    }
    if (!walk.ApiSets().empty()) {
      text += " " + Join(walk.ApiSets()) +
              " are names the system resolves itself, which this check cannot see; live_start shows whether they "
              "load.";
    }
    result.detail = text;
  } else {
    // The count includes the imports of the folder's own DLLs as well as the engine's, each
    // distinct name once.
    result.detail = "all " + std::to_string(walk.Imports().size()) + " DLLs the engine imports are found.";
  }
  return result;
}

std::optional<CheckResult> CheckSupervisorConfig(const std::wstring& folder) {
  const std::wstring path = folder + L"\\TarnivoSupervisor.ini";
  // When there is no file, the caller gets nullopt rather than a result.
  if (!IsFile(path)) return std::nullopt;
  CheckResult result{"supervisor_config"};
  result.Add("path", platform::Narrow(path));
  DWORD error = 0;
  const auto bytes = ReadWholeFile(path, error);
  if (!bytes) {
    result.verdict = Verdict::kWarn;
    result.detail = "TarnivoSupervisor.ini cannot be read: " + ErrorText(error) +
                    ". The supervisor would use every default; check the file's permissions.";
    return result;
  }
  const supervisor::ConfigResult parsed =
      supervisor::ParseConfig(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::vector<std::string> issues;
  for (const supervisor::ConfigIssue& issue : parsed.issues) {
    issues.push_back(supervisor::DescribeIssue("TarnivoSupervisor.ini", issue));
  }
  result.Add("issues", issues);
  if (issues.empty()) {
    result.detail = "TarnivoSupervisor.ini is sound.";
    return result;
  }
  result.verdict = Verdict::kWarn;
  result.detail = "TarnivoSupervisor.ini has " + std::to_string(issues.size()) +
                  " problem(s); the supervisor uses the default for each: " + Join(issues) + ". Correct the file.";
  return result;
}

CheckResult CheckStartPage(const std::wstring& folder) {
  // Starts as kFail so both early returns fail. It becomes kPass once the file is read, and kWarn
  // if any warning is collected.
  CheckResult result{"start_page", Verdict::kFail};
  const std::wstring path = folder + L"\\" + kStartPage;
  result.Add("path", platform::Narrow(path));
  if (!IsFile(path)) {
    result.detail =
        "FRONTPAGE.HTM is not in the folder; the shell would show an empty page. Put the application's "
        "start page there under this name.";
    return result;
  }
  DWORD error = 0;
  const auto bytes = ReadWholeFile(path, error);
  if (!bytes) {
    result.detail = "FRONTPAGE.HTM cannot be read: " + ErrorText(error) + ". Check its permissions.";
    return result;
  }
  result.verdict = Verdict::kPass;
  result.Add("size", static_cast<long long>(bytes->size()));
  std::vector<std::string> warnings;
  const JQueryUse jquery = FindJQuery(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  // Warns only when jQuery is loaded from the network with no local copy as well; a page with
  // both, or with neither, passes.
  if (!jquery.network.empty() && jquery.local.empty()) {
    result.Add("jquery_network", jquery.network);
    warnings.push_back("the page loads jQuery only from the network (" + Join(jquery.network) +
                       "): without a connection it runs without jQuery. Keep a copy in the folder and load it by a "
                       "relative path");
  }
  // Paths of MAX_PATH characters or more fail in programs and libraries that use the classic
  // path limit; the engine is one of them as far as anyone can tell.
  const auto length = static_cast<long long>(path.size());
  result.Add("path_length", length);
  // Length is counted in UTF-16 units of the full path. With MAX_PATH at 260, a path of 260 warns
  // and one of 259 does not.
  if (length >= MAX_PATH) {
    warnings.push_back("the start page's path is " + std::to_string(length) + " characters long, beyond the " +
                       std::to_string(MAX_PATH - 1) + " that older parts of Windows accept. Move the folder higher up");
  }
  if (warnings.empty()) {
    result.detail = "FRONTPAGE.HTM is there and readable.";
  } else {
    result.verdict = Verdict::kWarn;
    for (const std::string& warning : warnings) result.detail += (result.detail.empty() ? "" : "; ") + warning;
    result.detail += ".";
  }
  return result;
}

CheckResult CheckScreen() {
  // The checker is DPI-aware (see main.cpp), so these are physical pixels and the real DPI.
  ScreenFigures screen;
  screen.width = GetSystemMetrics(SM_CXSCREEN);
  screen.height = GetSystemMetrics(SM_CYSCREEN);
  const platform::UniqueWindowDc dc(nullptr);
  // LOGPIXELSY is the vertical DPI. If the DC cannot be had, dpi keeps the ScreenFigures default.
  if (dc) screen.dpi = GetDeviceCaps(dc.get(), LOGPIXELSY);
  return JudgeScreen(screen);
}

}  // namespace check
