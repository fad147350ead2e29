#pragma once
// Shorthands for the export definitions: the record line of a call and the view behind a handle.
#include "engine.h"
#include "exports.h"

namespace devengine {

// A record line starting with the export's name and its view argument.
inline RecordLine CallLine(const char* name, const void* view) {
  return RecordLine(name).Word(Engine::Instance().ViewToken(view));
}

// Appends a line to the call record.
inline void Record(const RecordLine& line) { Engine::Instance().Record().Append(line); }

// The live view behind a handle, or null for a destroyed or unknown handle.
inline std::shared_ptr<View> Live(const void* view) { return Engine::Instance().Find(view); }

}  // namespace devengine
