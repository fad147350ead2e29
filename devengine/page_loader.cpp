/*
 * Loads a page for an address. InterpretAddress classifies the address first: a blank address
 * gives an empty successful page, a local file is read whole and handed to ParseHtml, and every
 * other kind fails with the reason the interpreter gave. The file is read through a handle
 * wrapper, so it is released on every return path. Windows error codes become short readable
 * reasons.
 */
#include "page_loader.h"

#include <windows.h>

#include "address.h"
#include "html_parser.h"
#include "platform/handles.h"
#include "text.h"

namespace devengine {
namespace {

// Pages are small; a larger file is more likely a mistake than a page.
constexpr LONGLONG kMaxPageBytes = 16LL * 1024 * 1024;

// Maps the common open and read errors to phrases; any other code shows as its number, e.g. 1392
// gives "cannot read the file (error 1392)".
std::string ReasonOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "file not found";
    case ERROR_PATH_NOT_FOUND:
      return "folder not found";
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_INVALID_NAME:
      return "invalid file name";
    case ERROR_SHARING_VIOLATION:
      return "the file is in use";
    default:
      return "cannot read the file (error " + std::to_string(error) + ")";
  }
}

// Reads the whole file; on failure returns false with reason set.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& reason) {
  const std::wstring widePath = Utf8ToWide(path);
  // The share flags let other processes keep writing, renaming or deleting the file while it is
  // read here.
  platform::UniqueHandle file(CreateFileW(widePath.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    reason = ReasonOf(GetLastError());
    return false;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) {
    reason = ReasonOf(GetLastError());
    return false;
  }
  // Checked before the resize so a huge file never allocates; exactly 16 MB is still accepted.
  if (size.QuadPart > kMaxPageBytes) {
    reason = "the file is larger than 16 MB";
    return false;
  }
  content.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < content.size()) {
    DWORD read = 0;
    // Loops because one ReadFile may return fewer bytes than asked; the cast to DWORD cannot
    // truncate since the size is capped at 16 MB.
    if (!ReadFile(file.get(), content.data() + done, static_cast<DWORD>(content.size() - done), &read, nullptr)) {
      reason = ReasonOf(GetLastError());
      return false;
    }
    if (read == 0) break;  // the file shrank while we read it
    done += read;
  }
  // Trims the string to the bytes actually read when the loop stopped early.
  content.resize(done);
  return true;
}

}  // namespace

LoadedPage LoadPage(const std::string& address) {
  LoadedPage page;
  const Target target = InterpretAddress(address);
  switch (target.kind) {
    case AddressKind::Blank:
      page.ok = true;
      return page;
    case AddressKind::File: {
      std::string content;
      // On failure ReadWholeFile has already filled page.reason, and ok stays false.
      if (!ReadWholeFile(target.path, content, page.reason)) return page;
      page.ok = true;
      page.path = target.path;
      page.document = ParseHtml(content);
      return page;
    }
    // Every kind other than Blank and File fails with the interpreter's reason.
    default:
      page.reason = target.reason;
      return page;
  }
}

}  // namespace devengine
