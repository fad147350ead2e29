#include "webview/binding.h"
#include "webview/host.h"

namespace webview {

platform::Component Component() {
  platform::KindSchema schema{"webview", {}, {}};
  for (const char* event : kNotificationEvents) schema.events.emplace_back(event);
  // The engine library is not loaded here, only chosen: it loads when the first web view is
  // created.
  engine::UseLibrary(&engine::SystemLibrary());
  return {schema, [] { return std::unique_ptr<platform::Control>(new Host); }, nullptr};
}

}  // namespace webview
