#pragma once
// The engine's page notifications, one row each, in the order the web view registers them:
//
//   X(P, name, event, registration export, answer type, default answer, (type, field)...)
//
// `event` is the name under which the window definition binds a handler; the fields are the
// values the engine passes after the view and the registration's parameter, in its order. The
// default answer goes back to the engine when the notification is not raised at all (a call
// from another thread, a view no control owns, a fatal error being reported). P is passed
// through to X untouched. Everything else about a notification is generated from its row:
// the handler type the registration export takes, the typed argument struct, the callback
// with its guards, the registration and the event name.
#define TARNIVO_NOTIFICATIONS(X, P)                                                                                   \
  X(P, DocumentReady, "documentready", wkeOnDocumentReady2, void, void(), (engine::FrameHandle, frame))               \
  X(P, TitleChanged, "titlechanged", wkeOnTitleChanged, void, void(), (engine::String, title))                        \
  X(P, UrlChanged, "urlchanged", wkeOnURLChanged2, void, void(), (engine::FrameHandle, frame), (engine::String, url)) \
  X(P, Navigation, "navigation", wkeOnNavigation, bool, true, (int, type), (engine::String, url))                     \
  X(P, NewWindow, "newwindow", wkeOnCreateView, engine::View, nullptr, (int, type), (engine::String, url),            \
    (const engine::WindowFeatures*, features))                                                                        \
  X(P, LoadFinished, "loadfinished", wkeOnLoadingFinish, void, void(), (engine::String, url), (int, result),          \
    (engine::String, reason))                                                                                         \
  X(P, Console, "console", wkeOnConsole, void, void(), (int, level), (engine::String, message),                       \
    (engine::String, source), (unsigned, line), (engine::String, stack))                                              \
  X(P, Alert, "alert", wkeOnAlertBox, void, void(), (engine::String, message))                                        \
  X(P, Confirm, "confirm", wkeOnConfirmBox, bool, false, (engine::String, message))                                   \
  X(P, Prompt, "prompt", wkeOnPromptBox, bool, false, (engine::String, message), (engine::String, defaultValue),      \
    (engine::String, reply))                                                                                          \
  X(P, Download, "download", wkeOnDownload, bool, false, (const char*, url))                                          \
  X(P, UrlBegin, "urlbegin", wkeOnLoadUrlBegin, bool, false, (const char*, url), (engine::NetJob, job))               \
  X(P, UrlEnd, "urlend", wkeOnLoadUrlEnd, void, void(), (const char*, url), (engine::NetJob, job), (void*, data),     \
    (int, length))

// Applies F to each (type, field) group, with S() between two of them (one to five groups).
#define TARNIVO_EACH(F, S, ...) TARNIVO_EACH_CAT(TARNIVO_EACH_, TARNIVO_EACH_COUNT(__VA_ARGS__))(F, S, __VA_ARGS__)
#define TARNIVO_EACH_1(F, S, a) F a
#define TARNIVO_EACH_2(F, S, a, ...) F a S() TARNIVO_EACH_1(F, S, __VA_ARGS__)
#define TARNIVO_EACH_3(F, S, a, ...) F a S() TARNIVO_EACH_2(F, S, __VA_ARGS__)
#define TARNIVO_EACH_4(F, S, a, ...) F a S() TARNIVO_EACH_3(F, S, __VA_ARGS__)
#define TARNIVO_EACH_5(F, S, a, ...) F a S() TARNIVO_EACH_4(F, S, __VA_ARGS__)
#define TARNIVO_EACH_COUNT(...) TARNIVO_EACH_NTH(__VA_ARGS__, 5, 4, 3, 2, 1, 0)
#define TARNIVO_EACH_NTH(a, b, c, d, e, n, ...) n
#define TARNIVO_EACH_CAT(a, b) TARNIVO_EACH_CAT_(a, b)
#define TARNIVO_EACH_CAT_(a, b) a##b
#define TARNIVO_COMMA() ,
#define TARNIVO_SEMICOLON() ;
#define TARNIVO_FIELD_TYPE(type, field) type
#define TARNIVO_FIELD_NAME(type, field) field
#define TARNIVO_FIELD_DECLARATION(type, field) type field
