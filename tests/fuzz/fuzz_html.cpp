// Fuzzes the development engine's HTML parser and the address handling that its links lead
// to: any page parses to blocks that are never empty and runs whose links exist; the text goes
// through the conversion the renderer applies; every link resolves or is refused, all without
// reading or writing out of bounds. (Bytes that are not UTF-8 pass through to the text as they
// are; the conversion shows them as U+FFFD.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "address.h"
#include "html_parser.h"
#include "text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const devengine::Document document = devengine::ParseHtml(html);
  for (const devengine::Block& block : document.blocks) {
    if (block.runs.empty()) std::abort();
    for (const devengine::Run& run : block.runs) {
      if (run.link < -1 || run.link >= static_cast<int>(document.links.size())) std::abort();
      (void)devengine::Utf8ToWide(run.text);
    }
  }
  for (const devengine::Link& link : document.links) {
    (void)devengine::ResolveLink("C:\\pages\\index.htm", link.href);
    (void)devengine::InterpretAddress(link.href);
  }
  (void)devengine::InterpretAddress(html);
  (void)devengine::PercentDecode(html);
  return 0;
}
