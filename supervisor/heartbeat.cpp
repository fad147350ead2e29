/*
 * Builds the heartbeat document from a Heartbeat value and provides the small text formats it
 * uses. HeartbeatJson writes the fields in a fixed order through JsonWriter, turning empty strings
 * and absent optionals into null. Padded, FormatUtc and HexCode produce the fixed-width text forms
 * for times and exit codes.
 */
#include "heartbeat.h"

#include <utility>

#include "platform/json.h"

namespace supervisor {
namespace {

using platform::JsonWriter;

// Empty text stands for an unknown value in the fields this serves, so it is written as null
// rather than "".
void StringOrNull(JsonWriter& out, const std::string& text) {
  if (text.empty()) {
    out.Null();
  } else {
    out.String(text);
  }
}

}  // namespace

// Only pads and never cuts: Padded(7, 2) is "07", while Padded(12345, 4) stays "12345".
std::string Padded(unsigned value, int width) {
  std::string text = std::to_string(value);
  if (std::cmp_less(text.size(), width)) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string FormatUtc(int year, int month, int day, int hour, int minute, int second) {
  const auto part = [](int value, int width) { return Padded(static_cast<unsigned>(value), width); };
  return part(year, 4) + "-" + part(month, 2) + "-" + part(day, 2) + "T" + part(hour, 2) + ":" + part(minute, 2) + ":" +
         part(second, 2) + "Z";
}

std::string HexCode(std::uint32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  // Always writes eight uppercase digits, most significant first, so 255 gives "0x000000FF".
  for (int shift = 28; shift >= 0; shift -= 4) text += kDigits[(code >> shift) & 0xF];
  return text;
}

std::string HeartbeatJson(const Heartbeat& beat) {
  JsonWriter out;
  out.BeginObject();
  out.Key("time");
  out.String(beat.time);
  out.Key("supervisor_pid");
  out.Number(beat.supervisorPid);
  out.Key("state");
  out.String(beat.state);
  out.Key("shell_pid");
  if (beat.shellPid) {
    out.Number(*beat.shellPid);
  } else {
    out.Null();
  }
  out.Key("shell_started");
  StringOrNull(out, beat.shellStarted);
  out.Key("responding");
  out.Bool(beat.responding);
  out.Key("restarts_24h");
  out.Number(beat.restarts24h);
  out.Key("last_exit");
  if (beat.lastExit) {
    out.BeginObject();
    out.Key("code");
    out.String(HexCode(beat.lastExit->code));
    out.Key("number");
    out.Number(beat.lastExit->code);
    out.Key("kind");
    out.String(beat.lastExit->kind);
    out.Key("time");
    out.String(beat.lastExit->time);
    out.EndObject();
  } else {
    out.Null();
  }
  out.Key("engine");
  out.BeginObject();
  out.Key("path");
  out.String(beat.engine.path);
  out.Key("size");
  if (beat.engine.size) {
    // The size is cast to a signed 64-bit number for the writer; any size up to 2^63-1 keeps its
    // value.
    out.Number(static_cast<std::int64_t>(*beat.engine.size));
  } else {
    out.Null();
  }
  out.Key("sha256");
  StringOrNull(out, beat.engine.sha256);
  out.Key("file_version");
  StringOrNull(out, beat.engine.fileVersion);
  out.EndObject();
  out.Key("version");
  out.String(beat.version);
  out.EndObject();
  // The trailing newline makes the document end as one complete line.
  return out.Text() + "\n";
}

}  // namespace supervisor
