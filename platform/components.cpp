#include "platform/components.h"

#include <array>

#include "platform/button.h"
#include "platform/persistent.h"
#include "platform/schemas.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace platform {
namespace {

// The hosted components, registered before the program's run (see persistent.h).
std::vector<Component>& Hosted() { return Persistent<std::vector<Component>>(); }

// The component lists in the order of lookup: the platform's own kinds, then the hosted ones.
std::array<const std::vector<Component>*, 2> Lists() {
  static const std::vector<Component> own = {
      {ButtonSchema(), [] { return std::unique_ptr<Control>(new PictureButton); }, nullptr},
      {TimerSchema(), [] { return std::unique_ptr<Control>(new TimerControl); }, nullptr},
  };
  return {&own, &Hosted()};
}

}  // namespace

void RegisterComponent(const Component& component) { Hosted().push_back(component); }

std::vector<KindSchema> KnownKinds() {
  std::vector<KindSchema> kinds = {WindowSchema()};
  for (const auto* list : Lists()) {
    for (const Component& c : *list) kinds.push_back(c.schema);
  }
  return kinds;
}

std::unique_ptr<Control> MakeControl(const std::string& kind) {
  for (const auto* list : Lists()) {
    for (const Component& c : *list) {
      if (c.schema.kind == kind) return c.create();
    }
  }
  return nullptr;
}

void InitComponents() {
  for (const auto* list : Lists()) {
    for (const Component& c : *list) {
      if (c.init) c.init();
    }
  }
}

}  // namespace platform
