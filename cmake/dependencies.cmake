# Third-party libraries: an installed copy first (as MSYS2 or a package manager provides it),
# our own build from Debian's sources only when none is found.

# zlib and libpng, both static, so that the program stays one file.
# The import library libz.dll.a would make the program need zlib1.dll at run time.
# A cache from before this rule may still name it; look again.
set(ZLIB_USE_STATIC_LIBS ON)
if(ZLIB_LIBRARY_RELEASE MATCHES "\\.dll\\.a$" OR ZLIB_LIBRARY MATCHES "\\.dll\\.a$")
  unset(ZLIB_LIBRARY_RELEASE CACHE)
  unset(ZLIB_LIBRARY CACHE)
endif()
find_package(ZLIB REQUIRED)
if(ZLIB_LIBRARY_RELEASE MATCHES "\\.dll\\.a$" OR ZLIB_LIBRARY MATCHES "\\.dll\\.a$")
  message(FATAL_ERROR "zlib resolved to an import library (${ZLIB_LIBRARY}): clear the cache")
endif()

find_package(PNG CONFIG QUIET)
if(TARGET PNG::png_static)
  set(tarnivo_png_found PNG::png_static)
elseif(ZLIB_FOUND)
  find_path(TARNIVO_PNG_INCLUDE png.h PATH_SUFFIXES libpng16)
  find_library(TARNIVO_PNG_STATIC NAMES libpng16.a libpng.a png16_static libpng16_static)
  if(TARNIVO_PNG_INCLUDE AND TARNIVO_PNG_STATIC)
    set(tarnivo_png_found ${TARNIVO_PNG_STATIC})
  endif()
endif()
if(tarnivo_png_found AND ZLIB_FOUND)
  message(STATUS "libpng: installed static library ${tarnivo_png_found}")
  # The rest of the build links the target png_static, whichever way it came.
  add_library(png_static INTERFACE)
  target_link_libraries(png_static INTERFACE ${tarnivo_png_found} ZLIB::ZLIB)
  if(TARNIVO_PNG_INCLUDE)
    target_include_directories(png_static SYSTEM INTERFACE ${TARNIVO_PNG_INCLUDE})
  endif()
  # An installed libpng is whole: the program's reading part is the same library.
  add_library(png_read ALIAS png_static)
else()
  message(STATUS "libpng: none installed, building it from ${TARNIVO_DEPS}/libpng")
  include(${CMAKE_CURRENT_LIST_DIR}/libpng.cmake)
endif()

# GoogleTest, only for the tests.
if(TARNIVO_BUILD_TESTS)
  find_package(GTest CONFIG QUIET)
  if(TARGET GTest::gtest AND TARGET GTest::gtest_main)
    message(STATUS "GoogleTest: installed package ${GTest_DIR}")
  else()
    message(STATUS "GoogleTest: none installed, building it from its sources")
    include(${CMAKE_CURRENT_LIST_DIR}/googletest.cmake)
  endif()
endif()
