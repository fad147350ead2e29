#pragma once
// The call record: one line per engine call and per notification, for tests to read.
#include <string_view>

#include "platform/handles.h"
#include "record_line.h"

namespace devengine {

// Appends lines to the file named by TARNIVO_ENGINE_RECORD; does nothing when it is unset.
// GUI thread only. The file stays open, shared for reading, writing and deleting, so that a
// test can read it while the program runs.
class CallRecord {
 public:
  // Appends the line and a newline with a single write, so lines never interleave.
  void Append(const RecordLine& line);

 private:
  void Open();

  bool m_triedOpen = false;
  platform::UniqueHandle m_file;
};

}  // namespace devengine
