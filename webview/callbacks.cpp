#include "webview/callbacks.h"

#include <type_traits>

#include "platform/fatal.h"
#include "platform/modal.h"
#include "webview/binding.h"
#include "webview/defaults.h"
#include "webview/host.h"
#include "webview/input.h"
#include "webview/notification.h"

namespace webview {
namespace {

// The answer that goes back when the notification is not raised.
template <typename Args, typename R>
R Unraised() {
  if constexpr (!std::is_void_v<R>) return Args::kUnraised;
}

// The engine's callback for one notification, its parameters deduced from the handler type
// that the registration export takes: Callback<AlertArgs, engine::AlertHandler>::Deliver is the
// function the engine calls for an alert. A call from another thread touches nothing and gets
// the unraised answer at once. A box or a handler may run a nested message loop here, so the
// call holds a modal scope; and no exception travels back into the engine.
template <typename Args, typename Handler>
struct Callback;

template <typename Args, typename R, typename... Params>
struct Callback<Args, R(__cdecl*)(engine::View, void*, Params...)> {
  static R __cdecl Deliver(engine::View view, void*, Params... params) noexcept {
    if (!platform::OnGuiThread()) return Unraised<Args, R>();
    return platform::Boundary(Args::kEvent, [&]() -> R {
      Host* control = Host::FromView(view);
      if (!control || platform::FatalBoxOpen()) return Unraised<Args, R>();
      platform::ModalScope modal;
      const Args args{params...};
      control->RaiseEvent(Args::kEvent);
      return Answer(*control, args);
    });
  }
};

// The handler type that a registration export takes.
template <typename Registration>
struct HandlerOf;

template <typename Handler>
struct HandlerOf<void(__cdecl*)(engine::View, Handler, void*)> {
  using type = Handler;
};

// Registers one notification's callback with parameter 0.
template <typename Args>
void Register(engine::View view) {
  using RegistrationFn = typename engine::ExportType<Args::kRegistration>::type;
  using HandlerFn = typename HandlerOf<RegistrationFn>::type;
  engine::Call<RegistrationFn>(engine::Resolve(Args::kRegistration))(view, &Callback<Args, HandlerFn>::Deliver,
                                                                     nullptr);
}

template <typename... Args>
void RegisterAll(engine::View view, std::tuple<Args...>*) {
  (Register<Args>(view), ...);
}

}  // namespace

void __cdecl OnPaintUpdated(engine::View, void* param, HDC, int x, int y, int cx, int cy) noexcept {
  // Null would mean every window of the desktop; the rectangle is the engine's word, so it is
  // computed without overflow and cut to the view's client area.
  const HWND window = static_cast<HWND>(param);
  RECT client{};
  if (!window || !GetClientRect(window, &client)) return;
  const Area area = ClipToClient(x, y, cx, cy, client.right, client.bottom);
  const RECT rc{area.left, area.top, area.right, area.bottom};
  if (rc.left < rc.right && rc.top < rc.bottom) InvalidateRect(window, &rc, FALSE);
}

void RegisterCallbacks(engine::View view) { RegisterAll(view, static_cast<Notifications*>(nullptr)); }

}  // namespace webview
