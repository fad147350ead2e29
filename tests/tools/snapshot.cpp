// snapshot <program.exe> <out.png> <milliseconds>
//
// Starts the program from its own folder, waits for its main window, lets it run for the given
// time, saves the whole screen as a PNG, asks the window to close and prints "exit code N",
// returning N; before that it prints "main window shown" or "message box shown". When the
// program shows a message box instead of its window, the box is photographed and answered
// with OK, so that start-up failures can be seen too.

#include <windows.h>

#include <shellapi.h>

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "input.h"
#include "platform/handles.h"
#include "screen_capture.h"

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 15000;
constexpr DWORD kPollMs = 20;

// Owns the argument vector from CommandLineToArgvW.
class Arguments {
 public:
  Arguments() : m_argv(CommandLineToArgvW(GetCommandLineW(), &m_count)) {}
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  ~Arguments() {
    if (m_argv != nullptr) {
      LocalFree(m_argv);
    }
  }
  int Count() const { return m_argv != nullptr ? m_count : 0; }
  const wchar_t* operator[](int index) const { return m_argv[index]; }

 private:
  int m_count = 0;
  wchar_t** m_argv;
};

// Owns a FILE opened with _wfopen.
class UniqueFile {
 public:
  UniqueFile(const wchar_t* path, const wchar_t* mode) : m_file(_wfopen(path, mode)) {}
  UniqueFile(const UniqueFile&) = delete;
  UniqueFile& operator=(const UniqueFile&) = delete;
  ~UniqueFile() { Close(); }
  FILE* Get() const { return m_file; }
  bool Close() {
    FILE* file = std::exchange(m_file, nullptr);
    return file == nullptr || std::fclose(file) == 0;
  }

 private:
  FILE* m_file;
};

// The whole screen as RGB rows; empty when the copy failed.
std::vector<uint8_t> ScreenRgb(int width, int height) {
  try {
    const e2e::ScreenCapture screen = e2e::ScreenCapture::Take(RECT{0, 0, width, height});
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const COLORREF pixel = screen.At(x, y);
        rgb.insert(rgb.end(), {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
      }
    }
    return rgb;
  } catch (const std::exception&) {
    return {};
  }
}

struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[64] = {};
  if (owner == search.processId && IsWindowVisible(window) && GetClassNameW(window, name, 64) > 0 &&
      std::wcscmp(name, search.className) == 0) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of the process with the class, or null.
HWND FindShownWindow(DWORD processId, const wchar_t* className) {
  WindowSearch search{processId, className, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool WritePng(const wchar_t* path, int width, int height, std::vector<uint8_t>& rgb) {
  UniqueFile file(path, L"wb");
  if (file.Get() == nullptr) {
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  const bool written = png_image_write_to_stdio(&image, file.Get(), 0, rgb.data(), width * 3, nullptr) != 0;
  png_image_free(&image);
  return file.Close() && written;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

}  // namespace

int main() {
  const Arguments arguments;
  if (arguments.Count() != 4) {
    std::fprintf(stderr, "usage: snapshot <program.exe> <out.png> <milliseconds>\n");
    return 2;
  }
  const std::wstring program = arguments[1];
  const wchar_t* output = arguments[2];
  const auto delayMs = static_cast<DWORD>(std::wcstoul(arguments[3], nullptr, 10));

  std::wstring commandLine = L"\"" + program + L"\"";
  const std::wstring folder = FolderOf(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                      &startup, &info)) {
    std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
    return 2;
  }
  const platform::UniqueHandle process(info.hProcess);
  const platform::UniqueHandle thread(info.hThread);

  // Wait for the main window, or for a message box shown instead, or for the end.
  HWND window = nullptr;
  HWND box = nullptr;
  for (DWORD waited = 0; waited < kStartTimeoutMs; waited += kPollMs) {
    window = FindShownWindow(info.dwProcessId, L"TarnivoWindow");
    box = window != nullptr ? nullptr : FindShownWindow(info.dwProcessId, L"#32770");
    if (window != nullptr || box != nullptr || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0) {
      break;
    }
    Sleep(kPollMs);
  }
  if (window != nullptr) {
    std::printf("main window shown\n");
  } else if (box != nullptr) {
    std::printf("message box shown\n");
  } else {
    std::fprintf(stderr, "the program showed no window\n");
  }
  std::fflush(stdout);
  Sleep(delayMs);  // the requested exposure time, not a synchronisation

  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<uint8_t> rgb = ScreenRgb(width, height);
  if (rgb.empty() || !WritePng(output, width, height, rgb)) {
    std::fprintf(stderr, "cannot save the screen\n");
  }

  const bool asked = window != nullptr ? PostMessageW(window, WM_CLOSE, 0, 0) != FALSE
                     : box != nullptr  ? e2e::PostClickNotification(GetDlgItem(box, IDOK))
                                       : true;
  if (!asked) {
    std::fprintf(stderr, "cannot ask the program to close (error %lu)\n", GetLastError());
  }
  if (WaitForSingleObject(process.get(), kExitTimeoutMs) != WAIT_OBJECT_0) {
    std::fprintf(stderr, "the program did not end; terminating it\n");
    TerminateProcess(process.get(), 1);
    WaitForSingleObject(process.get(), kExitTimeoutMs);
    return 1;
  }
  DWORD code = 0;
  if (!GetExitCodeProcess(process.get(), &code)) {
    std::fprintf(stderr, "cannot read the exit code (error %lu)\n", GetLastError());
    return 1;
  }
  std::printf("exit code %d\n", static_cast<int>(code));
  std::fflush(stdout);
  return static_cast<int>(code);
}
