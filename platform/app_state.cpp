#include "platform/app_state.h"

#include <cstddef>
#include <new>

namespace platform {
namespace {

constexpr SIZE_T kReserveBytes = 16 << 20;  // room for the fatal-error box and its fonts

}  // namespace

AppState::AppState() : reserve(VirtualAlloc(nullptr, kReserveBytes, MEM_RESERVE, PAGE_NOACCESS)) {}

AppState& State() {
  // Built in place, so that it never needs the heap and is never destroyed.
  alignas(AppState) static std::byte storage[sizeof(AppState)];
  static auto* const state = new (storage) AppState;
  return *state;
}

namespace {

// Static initialisation runs on the thread that starts the process: the state is built there
// at the latest, and with it the GUI thread's id and the reserve.
[[maybe_unused]] const AppState& g_built = State();

}  // namespace

}  // namespace platform
