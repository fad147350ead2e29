#pragma once
// The files the build generates for the program, as the tests read them under Wine.
// TARNIVO_PICTURES_DIR is a UTF-8 path such as "Z:/work/main/build/resources".
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifndef TARNIVO_PICTURES_DIR
#error "TARNIVO_PICTURES_DIR must name the folder holding the generated pictures"
#endif

namespace generated {

// A UTF-8 path with either slash as the wide Windows form.
inline std::wstring WindowsPath(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  wide.resize(n > 0 ? n : 0);
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return wide;
}

// Whole contents of a generated file; empty if it cannot be read.
inline std::vector<unsigned char> Read(const std::string& name) {
  struct Closer {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  const std::wstring path = WindowsPath(std::string(TARNIVO_PICTURES_DIR) + "/" + name);
  std::unique_ptr<FILE, Closer> file(_wfopen(path.c_str(), L"rb"));
  std::vector<unsigned char> bytes;
  if (!file) return bytes;
  unsigned char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  return bytes;
}

}  // namespace generated
