# Warnings for the program's own code (platform/, webview/, shell/): each folder adds these to
# its C++ sources. Every warning is an error there; the development engine, the tests and the
# third-party sources keep the project-wide -Wall -Wextra.
set(TARNIVO_PRODUCT_WARNINGS
  -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-qual -Wduplicated-cond -Wlogical-op
  -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
list(TRANSFORM TARNIVO_PRODUCT_WARNINGS REPLACE "(.+)" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
