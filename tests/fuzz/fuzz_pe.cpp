// Fuzzes the PE reader that reads whatever an administrator copied in as node.dll: any bytes are
// either read into an image whose names stay within the reader's bounds or refused with a
// reason; never an out-of-bounds read, an exception or a runaway loop. The names then go through
// the report's JSON text, which must stay valid UTF-8 whatever bytes they hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "check/pe_file.h"
#include "check/report.h"
#include "platform/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const check::PeRead read = check::ReadPe(data, size);
  if (!read.image) {
    if (read.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!read.error.empty()) std::abort();
  size_t functions = 0;
  for (const check::PeImport& import : read.image->imports) {
    if (import.dll.size() > 512) std::abort();
    functions += import.functions.size();
    for (const std::string& name : import.functions) {
      if (name.size() > 512) std::abort();
    }
    (void)platform::JsonQuoted(import.dll);
  }
  if (functions > 20000) std::abort();
  for (const std::string& name : read.image->exports) {
    if (name.size() > 512) std::abort();
    (void)platform::JsonQuoted(name);
  }
  (void)check::MachineName(read.image->machine);
  return 0;
}
