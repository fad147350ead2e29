#pragma once
// Engines built to fail while starting, for the tests of the engine check; the ordinary engine
// does nothing here.

namespace devengine {

// Called at the start of wkeInitializeEx: crashes or hangs in the builds made for that.
void StartFault();

}  // namespace devengine
