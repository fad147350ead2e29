#pragma once
// The kinds of controls the platform can build: its own (button, timer) and those of hosted
// components such as the web view, which register themselves before start-up.
#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

struct Component {
  KindSchema schema;
  std::unique_ptr<Control> (*create)();
  void (*init)();  // run once at start-up, before any window exists; may be null
};

// Adds a hosted component; call before Run.
void RegisterComponent(const Component& component);

// Every kind the definition may use, the window itself included.
std::vector<KindSchema> KnownKinds();

// A new, not yet created control of `kind`; null for an unknown kind.
std::unique_ptr<Control> MakeControl(const std::string& kind);

// Runs each hosted component's initialisation.
void InitComponents();

}  // namespace platform
