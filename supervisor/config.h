#pragma once
// The supervisor's settings and the reader of TarnivoSupervisor.ini. Pure code: the file's bytes
// come in, the settings and every problem found go out.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace supervisor {

// What happens after the shell ends with exit code 0.
enum class OnExit { Restart, Stop };

// Every setting with its default; the reader changes only what the file sets correctly.
struct Config {
  OnExit onExit = OnExit::Restart;
  int backoffFirstSeconds = 2;
  int backoffMaxSeconds = 300;
  int healthySeconds = 600;
  int crashLoopCount = 5;
  int crashLoopWindowSeconds = 600;
  int hangSeconds = 30;   // 0: no hang detection
  int startSeconds = 60;  // 0: no start-up limit
  int dumps = 3;
  std::optional<int> dailyRestartMinute;  // minutes after local midnight; none: off
  bool outOfService = true;
  std::string outOfServiceText = "Out of service";
  std::string stateDir;  // empty: %LOCALAPPDATA%\Tarnivo
};

// One problem of the file: the line (0 for the file as a whole) and the key it concerns.
struct ConfigIssue {
  int line = 0;
  std::string key;
  std::string message;
};

struct ConfigResult {
  Config config;
  std::vector<ConfigIssue> issues;
};

// The largest file read; a larger one is reported and ignored as a whole.
inline constexpr std::size_t kMaxConfigBytes = std::size_t{64} * 1024;

// Reads the file's bytes (UTF-8, with or without a byte-order mark). A line that cannot be
// used is reported and leaves that setting at its default; nothing here ever fails as a whole.
ConfigResult ParseConfig(std::string_view text);

// "HH:MM" (00:00 to 23:59) as minutes after midnight.
std::optional<int> ParseClockTime(std::string_view text);

// "file:line: key: message", the form every report of an issue takes.
std::string DescribeIssue(const std::string& file, const ConfigIssue& issue);

}  // namespace supervisor
