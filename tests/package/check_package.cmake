# Checks the two release zips (run by ctest as a script, see CMakeLists.txt):
#  1. CPack makes both zips, named with the version, in a folder of this test's own;
#  2. each unpacks into one folder holding exactly the expected files: the release the stripped
#     program, the engine check, the supervisor and the guide, the try-out also the development engine and the
#     sample;
#  3. the program, the engine check and the supervisor are stripped 32-bit x86 PE files, the same in both zips;
#  4. the try-out's guide warns that its engine is a stand-in, the release's guide does not;
#  5. the unpacked try-out starts: its main window comes up and it exits with code 0 on close;
#  6. the unpacked engine check passes the try-out folder and fails the release folder, which
#     has no node.dll.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failures.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/zips ${WORK}/unpacked)
execute_process(COMMAND ${CPACK} --config ${BINARY_DIR}/CPackConfig.cmake -B ${WORK}/zips
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()

set(release Tarnivo-${VERSION}-win32)
set(tryout Tarnivo-${VERSION}-win32-tryout)
file(GLOB made RELATIVE ${WORK}/zips ${WORK}/zips/*.zip)
set(wanted ${release}.zip ${tryout}.zip)
list(SORT made)
list(SORT wanted)
if(NOT made STREQUAL wanted)
  message(FATAL_ERROR "expected ${release}.zip and ${tryout}.zip, cpack made: ${made}")
endif()

# The files of the sample application, as the try-out must carry them.
file(GLOB_RECURSE sampleFiles RELATIVE ${SAMPLE_DIR} ${SAMPLE_DIR}/*)
set(expected_${release} DEPLOY.txt Tarnivo.exe TarnivoCheck.exe TarnivoSupervisor.exe)
set(expected_${tryout} DEPLOY.txt Tarnivo.exe TarnivoCheck.exe TarnivoSupervisor.exe node.dll ${sampleFiles})

foreach(kit ${release} ${tryout})
  set(dir ${WORK}/unpacked/${kit})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${WORK}/zips/${kit}.zip WORKING_DIRECTORY ${dir}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("${kit}.zip does not unpack")
  endif()
  # One top folder named like the zip, and inside it exactly the expected files.
  file(GLOB top RELATIVE ${dir} ${dir}/*)
  if(NOT top STREQUAL kit)
    fail("${kit}.zip should hold the one folder ${kit}, holds: ${top}")
  endif()
  file(GLOB_RECURSE found RELATIVE ${dir}/${kit} ${dir}/${kit}/*)
  set(want ${expected_${kit}})
  list(SORT found)
  list(SORT want)
  if(NOT found STREQUAL want)
    fail("${kit}.zip holds\n  ${found}\nexpected\n  ${want}")
  endif()
endforeach()

set(releaseDir ${WORK}/unpacked/${release}/${release})
set(tryoutDir ${WORK}/unpacked/${tryout}/${tryout})

# The program, the engine check and the supervisor: PE, 32-bit x86 (machine 0x14c), no COFF symbols left
# (stripped; the linker still points at an empty string table, so the symbol count is what tells).
foreach(name Tarnivo.exe TarnivoCheck.exe TarnivoSupervisor.exe)
  set(exe ${releaseDir}/${name})
  if(NOT EXISTS ${exe})
    continue()
  endif()
  file(READ ${exe} peOffset OFFSET 60 LIMIT 4 HEX)
  string(SUBSTRING ${peOffset} 0 2 b0)
  string(SUBSTRING ${peOffset} 2 2 b1)
  math(EXPR pe "0x${b1}${b0}")
  file(READ ${exe} header OFFSET ${pe} LIMIT 20 HEX)
  string(SUBSTRING ${header} 0 12 signatureAndMachine)
  string(SUBSTRING ${header} 32 8 symbolCount)
  if(NOT signatureAndMachine STREQUAL "504500004c01")
    fail("${name} is not a 32-bit x86 PE file (header ${header})")
  endif()
  if(NOT symbolCount STREQUAL "00000000")
    fail("${name} still carries a symbol table: not stripped (header ${header})")
  endif()
  file(SHA256 ${exe} releaseHash)
  file(SHA256 ${tryoutDir}/${name} tryoutHash)
  if(NOT releaseHash STREQUAL tryoutHash)
    fail("the two zips carry different copies of ${name}")
  endif()
endforeach()

# The engine and the sample arrive unchanged.
foreach(pair "node.dll=${ENGINE}" "FRONTPAGE.HTM=${SAMPLE_DIR}/FRONTPAGE.HTM")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  file(SHA256 ${source} want)
  if(EXISTS ${tryoutDir}/${name})
    file(SHA256 ${tryoutDir}/${name} got)
  else()
    set(got missing)
  endif()
  if(NOT got STREQUAL want)
    fail("the try-out's ${name} differs from ${source}")
  endif()
endforeach()

# The guides: Windows line ends; only the try-out's warns of the stand-in engine.
# (file(READ) drops carriage returns, so the line ends are counted on the bytes in hex.)
foreach(kitDir ${releaseDir} ${tryoutDir})
  file(READ ${kitDir}/DEPLOY.txt guide)
  file(READ ${kitDir}/DEPLOY.txt bytes HEX)
  string(REGEX REPLACE "(..)" "\\1 " bytes "${bytes}")
  string(REGEX MATCHALL "0a " lineFeeds "${bytes}")
  string(REGEX MATCHALL "0d 0a " lineEnds "${bytes}")
  list(LENGTH lineFeeds lineFeedCount)
  list(LENGTH lineEnds lineEndCount)
  if(lineFeedCount EQUAL 0 OR NOT lineFeedCount EQUAL lineEndCount OR NOT guide MATCHES "FRONTPAGE.HTM")
    fail("${kitDir}/DEPLOY.txt is not the guide with Windows line ends (${lineEndCount} of ${lineFeedCount})")
  endif()
endforeach()
file(READ ${tryoutDir}/DEPLOY.txt guide)
if(NOT guide MATCHES "^TRY-OUT PACKAGE: THE node.dll IN THIS FOLDER IS A STAND-IN")
  fail("the try-out's guide does not open with the stand-in warning")
endif()
file(READ ${releaseDir}/DEPLOY.txt guide)
if(guide MATCHES "TRY-OUT PACKAGE")
  fail("the release guide carries the try-out's warning")
endif()

# Start the unpacked try-out; the screenshot goes beside the unpacked folders, not into them.
string(REPLACE "/" "\\" program "${WINE_DRIVE}${tryoutDir}/Tarnivo.exe")
string(REPLACE "/" "\\" picture "${WINE_DRIVE}${WORK}/tryout.png")
execute_process(COMMAND ${EMULATOR} ${SNAPSHOT} ${program} ${picture} 1500
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "try-out run: ${output}${errors}")
if(NOT output MATCHES "main window shown")
  fail("the unpacked try-out showed no main window")
endif()
if(NOT result EQUAL 0 OR NOT output MATCHES "exit code 0\n")
  fail("the unpacked try-out did not exit with code 0 on close (${result})")
endif()
if(NOT EXISTS ${WORK}/tryout.png)
  fail("no screenshot of the unpacked try-out")
endif()

# The engine check from the unpacked zips: the try-out folder passes, the release folder (no
# node.dll) fails on the engine file with exit code 1.
foreach(kit tryout release)
  string(REPLACE "/" "\\" checker "${WINE_DRIVE}${${kit}Dir}/TarnivoCheck.exe")
  execute_process(COMMAND ${EMULATOR} ${checker} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  message(STATUS "engine check of the ${kit} folder (${result}):\n${output}${errors}")
  if(kit STREQUAL "tryout" AND NOT (result EQUAL 0 AND output MATCHES "\nResult: PASS "))
    fail("the engine check does not pass the unpacked try-out (${result})")
  endif()
  if(kit STREQUAL "release" AND NOT (result EQUAL 1 AND output MATCHES "\nFAIL  engine_file +node.dll is not in the folder"))
    fail("the engine check does not fail the release folder on its missing node.dll (${result})")
  endif()
endforeach()

end_checks("the release zips")
