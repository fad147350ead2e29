#pragma once
// The text of the supervisor's log and the names of the files it keeps.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace supervisor {

// The log rotates when the next line would take it past this size.
inline constexpr std::size_t kLogLimitBytes = std::size_t{1024} * 1024;
// Old logs kept beside the current one: supervisor.log.1 (newest) to .3.
inline constexpr int kOldLogs = 3;

// "2026-12-13T06:21:34Z <event> <details>\r\n"; line breaks inside the details become spaces,
// so one event is always one line.
std::string LogLine(std::string_view utcTime, std::string_view event, std::string_view details);

// Of the dump files' names (which sort by their time), those to delete so that the newest
// `keep` stay.
std::vector<std::string> DumpsToDelete(std::vector<std::string> names, int keep);

// The engine check's output in one line for the log and the event: with its JSON document,
// the overall result and the name and detail of each check that has that same result (the
// failed ones, when the whole failed), or the document's "summary"; any other output as it is.
// At most about 400 bytes.
std::string CheckSummary(std::string_view output);

// The dump file's name for a process ended at this local time, "Tarnivo-20261213-062134-1234.dmp".
std::string DumpName(int year, int month, int day, int hour, int minute, int second, unsigned pid);

}  // namespace supervisor
