#include "webview/binding.h"
#include "webview/host.h"
#include "webview/notification.h"

namespace webview {
namespace {

// The notifications' events, which the window definition may bind handlers to.
template <typename... Args>
void AddEvents(platform::KindSchema& schema, std::tuple<Args...>*) {
  (schema.events.emplace_back(Args::kEvent), ...);
}

}  // namespace

platform::Component Component() {
  platform::KindSchema schema{"webview", {}, {}};
  AddEvents(schema, static_cast<Notifications*>(nullptr));
  // The engine library is not loaded here, only chosen: it loads when the first web view is
  // created.
  engine::UseLibrary(&engine::SystemLibrary());
  return {schema, [] { return std::unique_ptr<platform::Control>(new Host); }, nullptr};
}

}  // namespace webview
