# Warnings for the program's own code (platform/, webview/, shell/): each folder adds these to
# its C++ sources. Every warning is an error there; the development engine, the tests and the
# third-party sources keep the project-wide warnings.
if(MSVC)
  set(TARNIVO_PRODUCT_WARNINGS /WX)
else()
  set(TARNIVO_PRODUCT_WARNINGS
    -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual -Wnull-dereference -Wdouble-promotion
    -Wformat=2 -Wimplicit-fallthrough)
  # GCC's own: conditions repeated in an if-else chain, logical operators that make no sense.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND TARNIVO_PRODUCT_WARNINGS -Wduplicated-cond -Wlogical-op)
  endif()
endif()
list(TRANSFORM TARNIVO_PRODUCT_WARNINGS REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
