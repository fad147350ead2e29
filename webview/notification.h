#pragma once
// A notification that the web view raises to the program for an event of the engine. The
// notifications, their argument structs and their numbers come from the list in
// notification_list.h.
#include <string>
#include <variant>

#include "webview/engine_api.h"

namespace webview {

enum NotificationId : int {
#define TARNIVO_NOTIFICATION_ID(P, name, ...) k##name,
  TARNIVO_NOTIFICATIONS(TARNIVO_NOTIFICATION_ID, _)
#undef TARNIVO_NOTIFICATION_ID
      kNotificationCount
};

// An engine string of a notification: its handle (a prompt's answer is written into it).
// Nothing of it is read until the program uses it, and then only as far as it is used: a
// page may hand over texts of any length, most of which the program drops.
struct EngineText {
  EngineText(engine::String string) : handle(string) {}  // NOLINT: converts where the engine's value arrives
  engine::String handle;
  // The engine's UTF-16 text, valid during the notification; null for a null string.
  const wchar_t* Wide() const;
  // The whole text as UTF-8; empty for null.
  std::string Text() const;
};

// The type a notification's field holds for the engine's type: strings with their text,
// everything else as it came.
template <typename T>
struct FieldOf {
  using type = T;
};
template <>
struct FieldOf<engine::String> {
  using type = EngineText;
};

// The engine's values of each notification, typed: <name>Args.
#define TARNIVO_NOTIFICATION_FIELD(engineType, field) FieldOf<engineType>::type field
#define TARNIVO_NOTIFICATION_ARGS(P, name, event, registration, answer, fallback, ...) \
  struct name##Args {                                                                  \
    TARNIVO_EACH(TARNIVO_NOTIFICATION_FIELD, TARNIVO_SEMICOLON, __VA_ARGS__);          \
  };
TARNIVO_NOTIFICATIONS(TARNIVO_NOTIFICATION_ARGS, _)
#undef TARNIVO_NOTIFICATION_ARGS
#undef TARNIVO_NOTIFICATION_FIELD

// The event names under which the window definition may bind handlers, by number.
extern const char* const kNotificationEvents[kNotificationCount];

struct Notification {
#define TARNIVO_NOTIFICATION_ALTERNATIVE(P, name, ...) , name##Args
  using Args = std::variant<std::monostate TARNIVO_NOTIFICATIONS(TARNIVO_NOTIFICATION_ALTERNATIVE, _)>;
#undef TARNIVO_NOTIFICATION_ALTERNATIVE

  NotificationId id = kDocumentReady;
  Args args;              // the engine's values, typed; valid while the notification is raised
  bool answered = false;  // a handler set the answer below
  bool answer = false;
  std::string answerText;  // the text a handler gives a prompt
};

// The notification being raised right now, for the handler bound to it; null otherwise.
Notification* CurrentNotification();

}  // namespace webview
