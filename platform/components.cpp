#include "platform/components.h"

#include "platform/button.h"
#include "platform/schemas.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace platform {
namespace {

std::vector<Component>& Registry() {
  static std::vector<Component> components = {
      {ButtonSchema(), [] { return std::unique_ptr<Control>(new PictureButton); }, nullptr},
      {TimerSchema(), [] { return std::unique_ptr<Control>(new TimerControl); }, nullptr},
  };
  return components;
}

}  // namespace

void RegisterComponent(const Component& component) { Registry().push_back(component); }

std::vector<KindSchema> KnownKinds() {
  std::vector<KindSchema> kinds = {WindowSchema()};
  for (const Component& c : Registry()) kinds.push_back(c.schema);
  return kinds;
}

std::unique_ptr<Control> MakeControl(const std::string& kind) {
  for (const Component& c : Registry()) {
    if (c.schema.kind == kind) return c.create();
  }
  return nullptr;
}

void InitComponents() {
  for (const Component& c : Registry()) {
    if (c.init) c.init();
  }
}

}  // namespace platform
