/*
 * Turns the supervisor's INI text into a Config, collecting issues instead of failing. ParseConfig
 * splits the text into numbered lines and hands each one to a Reader. The Reader tracks the
 * current section and the keys it has already seen, and only keys under [supervisor] reach Value.
 * Value checks numeric keys against the ranges in kNumberKeys and checks every other key by name.
 * After the last line, a backoff maximum that is below the first wait is raised to match it.
 */
#include "config.h"

#include <algorithm>
#include <array>

#include "platform/text.h"

namespace supervisor {
namespace {

// Strips only spaces and tabs at both ends, so "  a b\t" becomes "a b"; a line with nothing else
// on it becomes empty.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Valid UTF-8 survives the round trip through UTF-16 unchanged; anything else does not.
bool IsUtf8(std::string_view text) { return platform::Narrow(platform::Widen(text)) == text; }

// Accepts digits only, with no sign and at most nine of them, so the value stays below
// 1,000,000,000 and fits an int; "" and "12a" give none, and "007" gives 7.
std::optional<int> ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One numeric setting: its key, the Config member it fills, and the inclusive range it accepts.
struct NumberKey {
  std::string_view name;
  int Config::*field;
  int low;
  int high;
};

constexpr std::array<NumberKey, 8> kNumberKeys = {{
    {"backoff_first_seconds", &Config::backoffFirstSeconds, 1, 3600},
    {"backoff_max_seconds", &Config::backoffMaxSeconds, 1, 86400},
    {"healthy_seconds", &Config::healthySeconds, 1, 604800},
    {"crash_loop_count", &Config::crashLoopCount, 2, 1000},
    {"crash_loop_window_seconds", &Config::crashLoopWindowSeconds, 1, 86400},
    {"hang_seconds", &Config::hangSeconds, 0, 3600},
    {"start_seconds", &Config::startSeconds, 0, 3600},
    {"dumps", &Config::dumps, 0, 100},
}};

class Reader {
 public:
  explicit Reader(ConfigResult& result) : m_result(result) {}

  void Line(int number, std::string_view line) {
    line = Trim(line);
    // A comment is recognized only at the start of the trimmed line; a ; further along stays part
    // of the value.
    if (line.empty() || line.front() == ';' || line.front() == '#') return;
    if (!IsUtf8(line)) return Issue(number, "", "the line is not valid UTF-8");
    if (line.front() == '[') return Section(number, line);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return Issue(number, "", "expected key = value");
    // Only the first = splits the line, so "a = b=c" sets a to "b=c".
    const std::string key(Trim(line.substr(0, equals)));
    std::string_view value = Trim(line.substr(equals + 1));
    // One pair of surrounding double quotes is removed, which keeps spaces at the edges of the
    // value; a lone quote stays as it is.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // A key before any header is reported here; keys under an unknown or broken header are not,
    // because m_section is then non-empty.
    if (!m_inSection) {
      if (m_section.empty()) Issue(number, key, "the key stands outside the [supervisor] section; ignored");
      return;  // the unknown section itself was reported at its header
    }
    // m_seen holds every key met inside [supervisor], known or not; a repeat is reported, and
    // Value still runs, so the later line overwrites.
    if (std::find(m_seen.begin(), m_seen.end(), key) != m_seen.end()) {
      Issue(number, key, "the key is given twice; the later value is used");
    }
    m_seen.push_back(key);
    Value(number, key, value);
  }

 private:
  void Issue(int line, std::string key, std::string message) {
    m_result.issues.push_back({line, std::move(key), std::move(message)});
  }

  void Section(int number, std::string_view line) {
    if (line.back() != ']') {
      // Its keys belong to no section this reader knows: ignored without a report each.
      m_section = "?";
      m_inSection = false;
      return Issue(number, "", "a section header must end with ]; the keys below it are ignored");
    }
    // For "[ supervisor ]" the name trims to "supervisor"; the comparison is case-sensitive, so
    // "[Supervisor]" counts as unknown.
    const std::string_view name = Trim(line.substr(1, line.size() - 2));
    m_section = std::string(name);
    m_inSection = name == "supervisor";
    if (!m_inSection) Issue(number, "", "unknown section [" + m_section + "]; its keys are ignored");
  }

  void Value(int number, const std::string& key, std::string_view value) {
    Config& config = m_result.config;
    for (const NumberKey& numeric : kNumberKeys) {
      if (key != numeric.name) continue;
      const std::optional<int> parsed = ParseNumber(value);
      // A rejected value leaves the field as it was, so "dumps = 101" keeps dumps at 3 unless an
      // earlier line set it.
      if (!parsed || *parsed < numeric.low || *parsed > numeric.high) {
        return Issue(number, key,
                     "expected a whole number from " + std::to_string(numeric.low) + " to " +
                         std::to_string(numeric.high) + ", found \"" + std::string(value) + "\"; the default is used");
      }
      config.*numeric.field = *parsed;
      return;
    }
    if (key == "on_exit") {
      if (value == "restart") {
        config.onExit = OnExit::Restart;
      } else if (value == "stop") {
        config.onExit = OnExit::Stop;
      } else {
        Issue(number, key, "expected restart or stop; the default (restart) is used");
      }
    } else if (key == "out_of_service") {
      if (value == "on") {
        config.outOfService = true;
      } else if (value == "off") {
        config.outOfService = false;
      } else {
        Issue(number, key, "expected on or off; the default (on) is used");
      }
    } else if (key == "daily_restart") {
      // An empty value turns the daily restart off; a value that is not a valid time is reported
      // and leaves the field as it was.
      if (value.empty()) {
        config.dailyRestartMinute.reset();
      } else if (const auto minute = ParseClockTime(value)) {
        config.dailyRestartMinute = minute;
      } else {
        Issue(number, key, "expected a time HH:MM or nothing; no daily restart");
      }
    } else if (key == "out_of_service_text") {
      // Text values are taken as they stand after trimming and quote removal, with no check of
      // their content.
      config.outOfServiceText = std::string(value);
    } else if (key == "state_dir") {
      config.stateDir = std::string(value);
    } else {
      Issue(number, key, "unknown key; ignored");
    }
  }

  ConfigResult& m_result;
  std::string m_section;
  bool m_inSection = false;
  std::vector<std::string> m_seen;
};

}  // namespace

// Needs exactly five characters with the colon at index 2: "06:30" gives 390, while "6:30" and
// "24:00" give none.
std::optional<int> ParseClockTime(std::string_view text) {
  if (text.size() != 5 || text[2] != ':') return std::nullopt;
  const auto hours = ParseNumber(text.substr(0, 2));
  const auto minutes = ParseNumber(text.substr(3, 2));
  if (!hours || !minutes || *hours > 23 || *minutes > 59) return std::nullopt;
  return *hours * 60 + *minutes;
}

ConfigResult ParseConfig(std::string_view text) {
  ConfigResult result;
  // Oversized text is not looked at line by line, so every field keeps its default.
  if (text.size() > kMaxConfigBytes) {
    result.issues.push_back({0, "", "the file is larger than 64 KiB; every default is used"});
    return result;
  }
  // Dropping the byte-order mark lets the first line's header or key be recognized.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Reader reader(result);
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // This accepts both \n and \r\n line ends; a last line without \n is still read, and text that
    // ends in \n adds no empty line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    reader.Line(number, line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  Config& config = result.config;
  // For example, a first wait of 10 and a maximum of 5 add an issue and raise the maximum to 10.
  if (config.backoffMaxSeconds < config.backoffFirstSeconds) {
    result.issues.push_back(
        {0, "backoff_max_seconds",
         "is below backoff_first_seconds; both waits are " + std::to_string(config.backoffFirstSeconds) + " s"});
    config.backoffMaxSeconds = config.backoffFirstSeconds;
  }
  return result;
}

std::string DescribeIssue(const std::string& file, const ConfigIssue& issue) {
  std::string text = file + ":" + std::to_string(issue.line) + ": ";
  if (!issue.key.empty()) text += issue.key + ": ";
  return text + issue.message;
}

}  // namespace supervisor
