# libpng from Debian's source package, unpacked by scripts/install-deps.sh, compiled here as
# static libraries against mingw's static zlib:
#  png_read    what the program links: reading from memory only, configured by pngread.dfa,
#              so neither libpng's writer nor zlib's deflate is linked in;
#  png_static  the full library with libpng's standard configuration, for the test tools that
#              write pictures.
set(PNG_DIR ${TARNIVO_DEPS}/libpng)
if(NOT EXISTS ${PNG_DIR}/png.c)
  message(FATAL_ERROR "libpng sources missing in ${PNG_DIR}: run scripts/install-deps.sh")
endif()
set(png_read_sources png.c pngerror.c pngget.c pngmem.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c
                     pngtrans.c)
set(png_all_sources ${png_read_sources} pngpread.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)

function(tarnivo_png target dir)
  list(TRANSFORM ARGN PREPEND ${dir}/)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} SYSTEM PUBLIC ${dir})
  target_compile_definitions(${target} PRIVATE PNG_ARM_NEON_OPT=0 PNG_POWERPC_VSX_OPT=0)
  target_link_libraries(${target} PUBLIC ZLIB::ZLIB)
  set_target_properties(${target} PROPERTIES C_STANDARD 99 C_EXTENSIONS OFF)
  # C code that no exception passes through needs no unwind tables; libpng leaves by longjmp.
  target_compile_options(${target} PRIVATE -w -fno-asynchronous-unwind-tables)
endfunction()

tarnivo_png(png_static ${PNG_DIR} ${png_all_sources})

# The reduced copy lives in the build tree: libpng's sources include "pnglibconf.h" from their
# own folder, so each configuration needs a folder of its own. The header is generated the way
# libpng documents (scripts/pnglibconf.mak: the C preprocessor and awk), with the
# cross-compiler's preprocessor so that the zlib version is the one linked in.
set(PNG_READ_DIR ${CMAKE_BINARY_DIR}/png-read)
set(png_dfa ${CMAKE_CURRENT_LIST_DIR}/pngread.dfa)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${png_dfa})
file(MAKE_DIRECTORY ${PNG_READ_DIR})
file(GLOB png_files ${PNG_DIR}/*.c ${PNG_DIR}/*.h)
list(FILTER png_files EXCLUDE REGEX "/pnglibconf\\.h$")
file(COPY ${png_files} DESTINATION ${PNG_READ_DIR})
set(png_gen ${CMAKE_BINARY_DIR}/png-read-gen)
file(MAKE_DIRECTORY ${png_gen})
execute_process(
  COMMAND make -s -f ${PNG_DIR}/scripts/pnglibconf.mak srcdir=${PNG_DIR} DFA_XTRA=${png_dfa}
          "CPP=${CMAKE_C_COMPILER} -E" AWK=awk pnglibconf.h
  WORKING_DIRECTORY ${png_gen}
  RESULT_VARIABLE png_conf_result
  OUTPUT_QUIET ERROR_QUIET)
if(NOT png_conf_result EQUAL 0 OR NOT EXISTS ${png_gen}/pnglibconf.h)
  message(FATAL_ERROR "could not generate libpng's configuration from ${png_dfa}")
endif()
file(COPY_FILE ${png_gen}/pnglibconf.h ${PNG_READ_DIR}/pnglibconf.h ONLY_IF_DIFFERENT)
file(REMOVE ${png_gen}/pnglibconf.h ${png_gen}/pnglibconf.dfn)
tarnivo_png(png_read ${PNG_READ_DIR} ${png_read_sources})
