/*
 * Sets up the folder a test program runs from, either a fresh folder under the work root or the
 * emptied root of drive T:, and copies files into it under fixed names. Clearing a folder lists it
 * in full, then deletes each entry, emptying subfolders before removing them. Any Windows failure
 * becomes an exception carrying the error code. A file-scope record of the last test that wiped
 * its whole folder decides whether a new folder clears the test's whole tree or only itself.
 */
#include "app_folder.h"

#include <windows.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "harness.h"
#include "platform/handles.h"

namespace e2e {
namespace {

// Throws with the Windows error code appended to the message; unless one is given, the code is the
// thread's last error, read at the call.
[[noreturn]] void Fail(const std::string& what, DWORD error = GetLastError()) {
  throw std::runtime_error(what + " (error " + std::to_string(error) + ")");
}

// Deletes a file or a whole folder tree.
void RemoveTree(const std::wstring& path, bool isFolder);

// Removes everything inside the folder but leaves the folder itself, which may be a drive root.
void EmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const std::wstring pattern = folder + (folder.ends_with(L'\\') ? L"*" : L"\\*");
  const platform::UniqueFind search(FindFirstFileW(pattern.c_str(), &found));
  if (!search) {
    // A drive root has no . or .. entries, so an empty root matches nothing; that counts as
    // already empty rather than as a failure.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) {
      return;
    }
    Fail("cannot list " + Narrow(folder));
  }
  // The whole listing is gathered before anything is deleted, so no entry is removed while the
  // search is still walking the folder.
  std::vector<std::pair<std::wstring, bool>> entries;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") {
      entries.emplace_back(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    }
  } while (FindNextFileW(search.get(), &found));
  for (const auto& [name, isFolder] : entries) {
    std::wstring path = folder;
    if (!path.ends_with(L'\\')) path += L'\\';
    RemoveTree(path += name, isFolder);
  }
}

void RemoveTree(const std::wstring& path, bool isFolder) {
  if (isFolder) {
    EmptyFolder(path);
    if (!RemoveDirectoryW(path.c_str())) {
      Fail("cannot remove " + Narrow(path));
    }
  } else {
    // Clears read-only and other attributes first, since DeleteFileW refuses a read-only file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileW(path.c_str())) {
      Fail("cannot remove " + Narrow(path));
    }
  }
}

// The test whose folder was last wiped whole; its later folders are wiped one by one, so that
// a test can run programs from several folders side by side.
std::wstring g_lastWipedTest;

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

AppFolder AppFolder::ForThisTest(std::wstring_view subPath) {
  const std::wstring test = CurrentTestName();
  const std::wstring testFolder = WorkRoot() + L"\\" + test;
  std::wstring runDirectory = testFolder;
  if (!subPath.empty()) {
    runDirectory += L"\\" + std::wstring(subPath);
  }
  // For test Suite.A, a first folder "x" wipes all of work\Suite.A; a later folder "y" in the same
  // test wipes only work\Suite.A\y, so x survives.
  const std::wstring& wiped = test == g_lastWipedTest ? runDirectory : testFolder;
  if (Exists(wiped)) {
    RemoveTree(wiped, true);
  }
  g_lastWipedTest = test;
  // Creates each missing level, the work root included.
  for (size_t end = runDirectory.find(L'\\', 3);; end = runDirectory.find(L'\\', end + 1)) {
    const std::wstring level = runDirectory.substr(0, end);
    if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      Fail("cannot create " + Narrow(level));
    }
    if (end == std::wstring::npos) {
      break;
    }
  }
  return AppFolder(runDirectory);
}

AppFolder AppFolder::DriveRoot() {
  if (GetFileAttributesW(L"T:\\") == INVALID_FILE_ATTRIBUTES) {
    Fail("drive T: is missing; the prefix set-up links it");
  }
  EmptyFolder(L"T:\\");
  // No trailing backslash, matching the run directory the program computes at a root; File then
  // yields T:\name.
  return AppFolder(L"T:");
}

AppFolder AppFolder::Standard(std::wstring_view subPath) {
  AppFolder folder = ForThisTest(subPath);
  folder.AddProgram();
  folder.AddEngine();
  folder.AddPage(L"FRONTPAGE.HTM", L"FRONTPAGE.HTM");
  return folder;
}

void AppFolder::AddProgram() const { AddProgram(ProgramPath()); }

void AppFolder::AddProgram(const std::wstring& build) const { Copy(build, L"Tarnivo.exe"); }

void AppFolder::AddEngine() const { Copy(EnginePath(), L"node.dll"); }

void AppFolder::AddEngineVariant(std::wstring_view missingExport) const {
  Copy(EngineVariantPath(missingExport), L"node.dll");
}

void AppFolder::AddPage(std::wstring_view fixture, std::wstring_view nameHere) const {
  Copy(PagesFolder() + L"\\" + std::wstring(fixture), nameHere);
}

std::wstring AppFolder::File(std::wstring_view name) const { return m_runDirectory + L"\\" + std::wstring(name); }

void AppFolder::Copy(const std::wstring& from, std::wstring_view nameHere) const {
  const std::wstring to = File(nameHere);
  if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
    Fail("cannot copy " + Narrow(from) + " to " + Narrow(to));
  }
}

}  // namespace e2e
