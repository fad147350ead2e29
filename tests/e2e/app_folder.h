#pragma once

#include <string>
#include <string_view>

namespace e2e {

// A folder the program runs from, emptied when it is made, filled with the files a test asks for.
class AppFolder {
 public:
  // work\<Suite.Name>[\<subPath>], created empty; subPath may hold several levels and characters
  // outside ASCII. The first folder of a test wipes all the test left there before; later ones
  // wipe only themselves, so one test can use several folders.
  static AppFolder ForThisTest(std::wstring_view subPath = {});

  // The root of drive T:, emptied, for a program that runs from a drive root.
  static AppFolder DriveRoot();

  // The usual set: the program, the development engine and FRONTPAGE.HTM.
  static AppFolder Standard(std::wstring_view subPath = {});

  // Copies the built program (or another build of it) in as Tarnivo.exe.
  void AddProgram() const;
  void AddProgram(const std::wstring& build) const;

  // Copies the development engine in as node.dll.
  void AddEngine() const;

  // Copies the engine build that lacks one export in as node.dll.
  void AddEngineVariant(std::wstring_view missingExport) const;

  // Copies any file in under a name of its own.
  void AddFile(const std::wstring& from, std::wstring_view nameHere) const { Copy(from, nameHere); }

  // Copies a page of tests/e2e/pages in under another name.
  void AddPage(std::wstring_view fixture, std::wstring_view nameHere) const;

  // What the program computes as its run directory: no trailing backslash, so "T:" at a root.
  const std::wstring& RunDirectory() const { return m_runDirectory; }

  // Full path of a file in the folder.
  std::wstring File(std::wstring_view name) const;

  // The folder as a current directory, with its trailing backslash.
  std::wstring AsCurrentDirectory() const { return m_runDirectory + L"\\"; }

  // The program copied in by AddProgram.
  std::wstring ProgramFile() const { return File(L"Tarnivo.exe"); }

  // The start page path the program hands to the engine.
  std::wstring StartPage() const { return File(L"FRONTPAGE.HTM"); }

 private:
  explicit AppFolder(std::wstring runDirectory) : m_runDirectory(std::move(runDirectory)) {}

  void Copy(const std::wstring& from, std::wstring_view nameHere) const;

  std::wstring m_runDirectory;
};

}  // namespace e2e
