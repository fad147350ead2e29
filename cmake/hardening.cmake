# Hardening and size for GCC-style compilers: every object of the build gets them, the
# program, the development engine, libpng and the tests alike.
if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  # Stack protector, linked statically (-static above turns -lssp into libssp.a). Fortified
  # library calls where the C library's headers provide them; they need optimisation on.
  add_compile_options(-fstack-protector-strong)
  add_link_options(-fstack-protector-strong)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  # One section per function and per object, so that the linker drops what nothing uses.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  # Size over speed: the program's work is window-system calls, not computation.
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS_RELEASE "-Os -DNDEBUG")
  endforeach()
endif()
