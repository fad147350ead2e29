#include "platform/components.h"

#include "platform/app_state.h"
#include "platform/button.h"
#include "platform/schemas.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace platform {
namespace {

// Every component in the order of lookup: the platform's own, then the hosted ones.
std::vector<const Component*> Components() {
  static const std::vector<Component> own = {
      {ButtonSchema(), [] { return std::unique_ptr<Control>(new PictureButton); }, nullptr},
      {TimerSchema(), [] { return std::unique_ptr<Control>(new TimerControl); }, nullptr},
  };
  const std::vector<Component>& hosted = State().components;
  std::vector<const Component*> all;
  all.reserve(own.size() + hosted.size());
  for (const Component& c : own) all.push_back(&c);
  for (const Component& c : hosted) all.push_back(&c);
  return all;
}

}  // namespace

void RegisterComponent(const Component& component) { State().components.push_back(component); }

std::vector<KindSchema> KnownKinds() {
  std::vector<KindSchema> kinds = {WindowSchema()};
  for (const Component* c : Components()) kinds.push_back(c->schema);
  return kinds;
}

std::unique_ptr<Control> MakeControl(const std::string& kind) {
  for (const Component* c : Components()) {
    if (c->schema.kind == kind) return c->create();
  }
  return nullptr;
}

void InitComponents() {
  for (const Component* c : Components()) {
    if (c->init) c->init();
  }
}

}  // namespace platform
