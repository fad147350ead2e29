# Compiler-aware flags. The engine node.dll is a 32-bit library, so only 32-bit targets make sense.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  message(FATAL_ERROR
    "Tarnivo is a 32-bit Windows program: the engine node.dll it loads is 32-bit. Configure for a "
    "32-bit target instead: the Debian preset (cmake --preset linux-cross), the MSYS2 MINGW32 "
    "environment, or Visual Studio with -A Win32.")
endif()

# Common to every compiler: wide Windows API, the smaller headers, Windows 7 as the oldest target.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)

if(MSVC)
  # Sources are UTF-8; standard conformance; the C runtime linked in, like everything else.
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:/utf-8> $<$<COMPILE_LANGUAGE:CXX>:/W4>
                      $<$<COMPILE_LANGUAGE:CXX>:/permissive->)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  add_link_options(/DYNAMICBASE /NXCOMPAT)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # GCC and Clang (mingw-w64): warnings, and everything linked statically, so that the runnable
  # folder needs nothing beside the program and the engine.
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wall> $<$<COMPILE_LANGUAGE:CXX>:-Wextra>)
  add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--dynamicbase -Wl,--nxcompat)
  # Source file names as the error boxes and the debug data show them: relative to the source
  # tree, never a path of the build machine.
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)
else()
  message(WARNING "Compiler ${CMAKE_CXX_COMPILER_ID} is not known to this build: no flags of its own")
endif()
