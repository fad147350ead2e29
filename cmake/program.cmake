# tarnivo_program(NAME [WIN32] SOURCES file... LIBRARIES lib...)
# Links one of our programs, NAME.exe. Each takes the platform's replacement of the demangling
# terminate handler (which keeps the library's 45 KiB demangler out) and its stack-check
# handlers (a failed check is a fast fail, never the runtime's libssp), as objects of its own,
# and the product's warnings. With the GNU tools the file that ships is stripped; its symbols
# and debug data stay beside it in NAME.exe.debug (named in the program by a debug link, so a
# debugger finds them) and the linker's map in NAME.exe.map, so that a crash address from a
# kiosk can still be read.
function(tarnivo_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WIN32" "" "SOURCES;LIBRARIES")
  set(kind "")
  if(arg_WIN32)
    set(kind WIN32)
  endif()
  add_executable(${target} ${kind} ${arg_SOURCES}
                 ${TARNIVO_ROOT}/platform/terminate.cpp ${TARNIVO_ROOT}/platform/stack_check.cpp)
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} tarnivo_warnings)
  # mingw-w64 starts at wWinMain or wmain only when told; MSVC's linker finds them by itself.
  if(MINGW)
    target_link_options(${target} PRIVATE -municode -Wl,-Map=$<TARGET_FILE:${target}>.map)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}> $<TARGET_FILE:${target}>.debug
      COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=$<TARGET_FILE:${target}>.debug $<TARGET_FILE:${target}>
      VERBATIM)
  endif()
endfunction()
