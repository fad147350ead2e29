# libpng from Debian's source package, unpacked by scripts/install-deps.sh, compiled here
# as a static library against mingw's zlib.
set(PNG_DIR ${TARNIVO_DEPS}/libpng)
if(NOT EXISTS ${PNG_DIR}/png.c)
  message(FATAL_ERROR "libpng sources missing in ${PNG_DIR}: run scripts/install-deps.sh")
endif()
find_package(ZLIB REQUIRED)
add_library(png_static STATIC
  ${PNG_DIR}/png.c ${PNG_DIR}/pngerror.c ${PNG_DIR}/pngget.c ${PNG_DIR}/pngmem.c
  ${PNG_DIR}/pngpread.c ${PNG_DIR}/pngread.c ${PNG_DIR}/pngrio.c ${PNG_DIR}/pngrtran.c
  ${PNG_DIR}/pngrutil.c ${PNG_DIR}/pngset.c ${PNG_DIR}/pngtrans.c ${PNG_DIR}/pngwio.c
  ${PNG_DIR}/pngwrite.c ${PNG_DIR}/pngwtran.c ${PNG_DIR}/pngwutil.c)
target_include_directories(png_static SYSTEM PUBLIC ${PNG_DIR})
target_compile_definitions(png_static PRIVATE PNG_ARM_NEON_OPT=0 PNG_POWERPC_VSX_OPT=0)
target_link_libraries(png_static PUBLIC ZLIB::ZLIB)
set_target_properties(png_static PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(png_static PRIVATE -w)
