# The package test scripts' one way to fail: each failure is reported with its text and
# counted, so that a run reports every failure, not only the first; end_checks(what) then ends
# the script with an error when any was found.
set(failures 0)
macro(fail text)
  message(SEND_ERROR "${text}")
  math(EXPR failures "${failures} + 1")
endmacro()
macro(end_checks what)
  if(failures GREATER 0)
    message(FATAL_ERROR "${failures} check(s) of ${what} failed")
  endif()
endmacro()
