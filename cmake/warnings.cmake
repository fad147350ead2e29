# Warnings for the program's own code (platform/, webview/, shell/, check/, supervisor/): one
# INTERFACE target that each of its libraries and programs links privately, in the cross build
# and in the native sanitizer build alike. Every warning is an error there; the development
# engine, the tests and the third-party sources keep the project-wide warnings.
if(TARGET tarnivo_warnings)
  return()
endif()
add_library(tarnivo_warnings INTERFACE)
if(MSVC)
  set(warnings /WX)
else()
  set(warnings
    -Wall -Wextra -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual -Wnull-dereference
    -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  # GCC's own: conditions repeated in an if-else chain, logical operators that make no sense.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND warnings -Wduplicated-cond -Wlogical-op)
  endif()
endif()
list(TRANSFORM warnings REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
target_compile_options(tarnivo_warnings INTERFACE ${warnings})
