#pragma once
// The object behind a string handle that handlers receive.
#include <string>

namespace devengine {

// Built on the engine's stack for one notification; valid until the handler returns.
struct EngineString {
  std::wstring text;
};

}  // namespace devengine
