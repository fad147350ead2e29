// Reads the import tables of built binaries with the engine check's PE reader and compares
// every imported function with the reviewed table of (DLL, function, oldest Windows):
//   import_check TABLE FILE...
// A function newer than Windows 7 SP1 (the oldest Windows the guide promises), one that is not
// in the table yet, or one imported by ordinal fails the check. Exit code 0 when every file
// passes, 1 otherwise, 2 for a usage error; each failure is printed on a line of its own.
#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "check/pe_file.h"

namespace {

// Windows versions in order, as the table names them; everything up to "7-SP1" is allowed.
const char* const kVersions[] = {"2000", "XP", "XP-SP1", "XP-SP2", "Vista", "7", "7-SP1", "8", "8.1", "10"};
constexpr int kNewestAllowed = 6;

int VersionRank(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kVersions)); ++i) {
    if (name == kVersions[i]) return i;
  }
  return -1;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadFile(const char* path, std::string& bytes) {
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return true;
}

// The table: "dll function version" per line; # starts a comment.
bool ReadTable(const char* path, std::map<std::pair<std::string, std::string>, int>& table) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::printf("FAIL: cannot read the table %s\n", path);
    return false;
  }
  size_t start = 0;
  int number = 0;
  bool ok = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    char dll[128];
    char function[256];
    char version[32];
    char extra[2];
    const int fields = std::sscanf(line.c_str(), "%127s %255s %31s %1s", dll, function, version, extra);
    if (fields <= 0) continue;
    const int rank = fields == 3 ? VersionRank(version) : -1;
    if (rank < 0) {
      std::printf("FAIL: %s line %d: expected \"dll function version\" with a known version\n", path, number);
      ok = false;
      continue;
    }
    table[{Lower(dll), function}] = rank;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::printf("usage: import_check TABLE FILE...\n");
    return 2;
  }
  std::map<std::pair<std::string, std::string>, int> table;
  int failures = ReadTable(argv[1], table) ? 0 : 1;
  for (int i = 2; i < argc; ++i) {
    std::string bytes;
    if (!ReadFile(argv[i], bytes)) {
      std::printf("FAIL: %s cannot be read\n", argv[i]);
      ++failures;
      continue;
    }
    const check::PeRead read = check::ReadPe(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!read.image) {
      std::printf("FAIL: %s: %s\n", argv[i], read.error.c_str());
      ++failures;
      continue;
    }
    size_t count = 0;
    for (const check::PeImport& import : read.image->imports) {
      const std::string dll = Lower(import.dll);
      const char* kind = import.delayed ? "delay-loads" : "imports";
      for (const std::string& function : import.functions) {
        ++count;
        if (function[0] == '#') {
          std::printf("FAIL: %s %s %s from %s by ordinal, which no table can review\n", argv[i], kind, function.c_str(),
                      dll.c_str());
          ++failures;
          continue;
        }
        const auto found = table.find({dll, function});
        if (found == table.end()) {
          std::printf(
              "FAIL: %s %s %s (%s), which is not reviewed: add it to the table with the oldest Windows "
              "its documentation names\n",
              argv[i], kind, function.c_str(), dll.c_str());
          ++failures;
        } else if (found->second > kNewestAllowed) {
          std::printf("FAIL: %s %s %s (%s, Windows %s), newer than Windows 7 SP1\n", argv[i], kind, function.c_str(),
                      dll.c_str(), kVersions[found->second]);
          ++failures;
        }
      }
    }
    std::printf("%s: %zu imported functions\n", argv[i], count);
  }
  std::printf(failures == 0 ? "ok\n" : "%d problem(s)\n", failures);
  return failures == 0 ? 0 : 1;
}
