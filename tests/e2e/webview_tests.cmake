# The web view's end-to-end tests and their helpers, for the e2e_tests program.
set(E2E_WEBVIEW_SOURCES
  web_support.cpp
  webview_creation_test.cpp
  webview_startpage_test.cpp
  webview_history_test.cpp
  webview_keys_test.cpp
  webview_mouse_test.cpp
  webview_screen_test.cpp
  webview_errors_test.cpp
  webview_pointer_test.cpp
  webview_guard_test.cpp
  webview_conformance_test.cpp
  webview_memory_test.cpp
  child_close_test.cpp)
