#pragma once
// The heartbeat file's content: what a fleet agent reads to know how this kiosk is doing.
#include <cstdint>
#include <optional>
#include <string>

namespace supervisor {

// The value in decimal, with leading zeros up to `width` digits.
std::string Padded(unsigned value, int width);

// A UTC time as ISO 8601 with seconds, "2026-12-13T06:21:34Z".
std::string FormatUtc(int year, int month, int day, int hour, int minute, int second);

// The exit code as the heartbeat and the log write it, "0xC0000005".
std::string HexCode(std::uint32_t code);

struct LastExit {
  std::uint32_t code = 0;
  std::string kind;  // KindName of the exit
  std::string time;  // FormatUtc
};

// The engine library beside the shell, as it was at the shell's last start.
struct EngineFile {
  std::string path;
  std::optional<std::uint64_t> size;  // none: the file is missing
  std::string sha256;                 // empty: could not be read
  std::string fileVersion;            // empty: no version resource
};

struct Heartbeat {
  std::string time;
  std::uint32_t supervisorPid = 0;
  std::string state;  // starting, running, backing_off, out_of_service, stopping
  std::optional<std::uint32_t> shellPid;
  std::string shellStarted;  // empty: none running
  bool responding = false;
  int restarts24h = 0;
  std::optional<LastExit> lastExit;
  EngineFile engine;
  std::string version;
};

// The document, one line of UTF-8 JSON. last_exit.code is the hex text, last_exit.number the
// same code as an unsigned number; absent values are null.
std::string HeartbeatJson(const Heartbeat& beat);

}  // namespace supervisor
