#include "webview/callbacks.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/fatal.h"
#include "platform/modal.h"
#include "webview/binding.h"
#include "webview/host.h"
#include "webview/input.h"

namespace webview {
namespace {

// The answer a notification's callback returns to the engine for the program's answer.
template <typename Answer>
Answer Reply(engine::View view, bool answer) {
  if constexpr (std::is_same_v<Answer, engine::View>) {
    return answer ? view : nullptr;  // a new window's page is served by this same view
  } else if constexpr (!std::is_void_v<Answer>) {
    return answer;
  }
}

// Raises one notification for the view's control and returns its answer. A callback from
// another thread touches nothing and gets the default at once. A box or a handler may run a
// nested message loop here, so window destruction waits until this returns; and no exception
// travels back into the engine.
template <typename Answer, typename MakeArgs, typename Fallback>
Answer Deliver(engine::View view, NotificationId id, MakeArgs makeArgs, Fallback fallback) noexcept {
  if (!platform::OnGuiThread()) return fallback();
  return platform::Boundary(kNotificationEvents[id], [&]() -> Answer {
    Host* control = Host::FromView(view);
    if (!control || platform::FatalBoxOpen()) return fallback();
    platform::ModalScope modal;
    Notification notification;
    notification.id = id;
    notification.args = makeArgs();  // reads the engine's strings
    control->Notify(notification);
    return Reply<Answer>(view, notification.answer);
  });
}

#define TARNIVO_CALLBACK(P, name, event, registration, answer, fallback, ...)                                    \
  answer __cdecl On##name(engine::View view, void*,                                                              \
                          TARNIVO_EACH(TARNIVO_FIELD_DECLARATION, TARNIVO_COMMA, __VA_ARGS__)) noexcept {        \
    return Deliver<answer>(                                                                                      \
        view, k##name, [&] { return name##Args{TARNIVO_EACH(TARNIVO_FIELD_NAME, TARNIVO_COMMA, __VA_ARGS__)}; }, \
        []() -> answer { return fallback; });                                                                    \
  }
TARNIVO_NOTIFICATIONS(TARNIVO_CALLBACK, _)
#undef TARNIVO_CALLBACK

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

void RegisterCallbacks(engine::View view) {
#define TARNIVO_REGISTER(P, name, event, registration, ...) ENGINE(registration)(view, On##name, nullptr);
  TARNIVO_NOTIFICATIONS(TARNIVO_REGISTER, _)
#undef TARNIVO_REGISTER
}

}  // namespace webview
