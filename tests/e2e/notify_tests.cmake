# End-to-end tests of the page notifications and the boxes the web view shows for them.
set(E2E_NOTIFY_SOURCES
  notify_support.cpp
  notify_defaults_test.cpp
  notify_jquery_test.cpp
  notify_alert_confirm_test.cpp
  notify_prompt_test.cpp
  notify_close_test.cpp
  notify_binding_test.cpp
  notify_keys_test.cpp)
