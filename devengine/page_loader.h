#pragma once
// Turns an address into a page: reads the local file and parses it, or says why it cannot.
#include <string>

#include "document.h"

namespace devengine {

// The outcome of one load.
struct LoadedPage {
  bool ok = false;
  Document document;
  std::string path;    // the file's Windows path; the base of its relative links
  std::string reason;  // why the load failed
};

// Loads synchronously; the caller decides when (the view does it from a posted message).
LoadedPage LoadPage(const std::string& address);

}  // namespace devengine
