# Checks the site package (run by ctest as a script, see CMakeLists.txt):
#  1. built from the sample and the development engine, it holds the release files, node.dll
#     and every file of the sample, subfolders included, and has an UpgradeCode of its own;
#  2. a 64-bit engine or a folder without FRONTPAGE.HTM is refused with the checker's message
#     and no package;
#  3. under Wine it installs; the installed engine check passes the installed folder; it
#     uninstalls without a trace.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failures.cmake)
string(REPLACE "|" ";" FILES "${FILES}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/nopage)
file(COPY ${SAMPLE_DIR}/pages DESTINATION ${WORK}/nopage)

function(build_site name app engine out)
  execute_process(COMMAND ${CMAKE_COMMAND} -D WIXL=${WIXL} -D WIXL_HEAT=${WIXL_HEAT} -D WXS=${WXS}
                          -D VERSION=${VERSION} "-D MANUFACTURER=${MANUFACTURER}" "-D FILES=${FILES}"
                          -D OUTPUT=${WORK}/${name}.msi -D SITE=${name} -D APP=${app} -D ENGINE=${engine}
                          -D CHECKER=${CHECKER} "-D EMULATOR=${EMULATOR}" -D WINE_DRIVE=${WINE_DRIVE}
                          -P ${MAKE_MSI}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  set(${out} "${result}: ${output}" PARENT_SCOPE)
endfunction()

# 2. Refused, with the checker's words, and nothing built.
foreach(row "engine64|${SAMPLE_DIR}|${ENGINE64}|a 64-bit DLL \\(x86-64\\)"
            "nopage|${WORK}/nopage|${ENGINE}|FRONTPAGE.HTM is not in the folder")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 app)
  list(GET row 2 engine)
  list(GET row 3 words)
  build_site(${name} ${app} ${engine} outcome)
  if(outcome MATCHES "^0:" OR NOT outcome MATCHES "FAIL engine_file|FAIL start_page"
     OR NOT outcome MATCHES "${words}" OR EXISTS ${WORK}/${name}.msi)
    fail("the ${name} site was not refused with the checker's message: ${outcome}")
  endif()
endforeach()

# 1. Built, with every file.
build_site(lobby ${SAMPLE_DIR} ${ENGINE} outcome)
if(NOT outcome MATCHES "^0:")
  message(FATAL_ERROR "the site package was not built: ${outcome}")
endif()
set(msi ${WORK}/lobby.msi)
execute_process(COMMAND msiinfo export ${msi} File OUTPUT_VARIABLE fileRows)
execute_process(COMMAND msiinfo export ${msi} Property OUTPUT_VARIABLE properties)
file(GLOB_RECURSE sampleFiles RELATIVE ${SAMPLE_DIR} ${SAMPLE_DIR}/*)
set(shipped "")
foreach(source ${FILES})
  get_filename_component(name ${source} NAME)
  list(APPEND shipped ${name})
endforeach()
list(APPEND shipped node.dll ${sampleFiles})
foreach(path ${shipped})
  get_filename_component(name ${path} NAME)
  string(REPLACE "." "\\." pattern "${name}")
  if(NOT fileRows MATCHES "\t${pattern}\t")
    fail("the site package has no File row for ${path}")
  endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${fileRows}")
list(LENGTH lines count)
list(LENGTH shipped want)
math(EXPR want "${want} + 3")
if(NOT count EQUAL want)
  fail("the site package should hold exactly ${shipped}:\n${fileRows}")
endif()
if(properties MATCHES "UpgradeCode\t\\{B3C5A0D2-6E41-4F7B-9A2C-5D8E1F0A7C39\\}")
  fail("the site package shares the release package's UpgradeCode")
endif()

# 3. Installed, checked by the installed checker, run by the installed supervisor, removed.
set(installed "$ENV{WINEPREFIX}/drive_c/Program Files/Tarnivo")
string(REPLACE "/" "\\" msiPath "${WINE_DRIVE}${msi}")
execute_process(COMMAND ${EMULATOR} msiexec /x ${msiPath} /qn OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND ${EMULATOR} msiexec /i ${msiPath} /qn RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("msiexec /i of the site package failed with ${result}")
endif()
foreach(pair "node.dll=${ENGINE}" "FRONTPAGE.HTM=${SAMPLE_DIR}/FRONTPAGE.HTM"
             "pages/news.htm=${SAMPLE_DIR}/pages/news.htm")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  file(SHA256 ${source} want)
  set(got missing)
  if(EXISTS "${installed}/${name}")
    file(SHA256 "${installed}/${name}" got)
  endif()
  if(NOT got STREQUAL want)
    fail("the installed ${name} is not ${source}")
  endif()
endforeach()
execute_process(COMMAND ${EMULATOR} "C:\\Program Files\\Tarnivo\\TarnivoCheck.exe"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "installed check (${result}):\n${output}")
if(NOT (result EQUAL 0 AND output MATCHES "\nResult: PASS "))
  fail("the installed engine check does not pass the installed site (${result}):\n${output}")
endif()

# The installed supervisor starts the installed shell, which loads the site's start page, and
# /stop ends both. Its settings put the state folder into this test's own folder; the engine
# records its calls there too (the shell inherits the supervisor's environment).
set(state ${WORK}/state)
set(record ${WORK}/record.txt)
file(REMOVE_RECURSE ${state})
file(REMOVE ${record})
string(REPLACE "/" "\\" stateWin "${WINE_DRIVE}${state}")
string(REPLACE "/" "\\" recordWin "${WINE_DRIVE}${record}")
set(settings "${installed}/TarnivoSupervisor.ini")
file(WRITE "${settings}" "[supervisor]\nstate_dir = ${stateWin}\nout_of_service = off\n")
set(supervisorExe "C:\\Program Files\\Tarnivo\\TarnivoSupervisor.exe")
# Started in the background, its output nowhere, so that this script does not wait for it.
execute_process(COMMAND sh -c "TARNIVO_ENGINE_RECORD=\"$1\" \"$2\" \"$3\" </dev/null >/dev/null 2>&1 &"
                        sh "${recordWin}" "${EMULATOR}" "${supervisorExe}")
set(shown FALSE)
foreach(attempt RANGE 60)
  set(beat "")
  set(calls "")
  if(EXISTS ${state}/heartbeat.json)
    file(READ ${state}/heartbeat.json beat)
  endif()
  if(EXISTS ${record})
    file(READ ${record} calls)
  endif()
  if(beat MATCHES "\"state\": *\"running\"" AND beat MATCHES "\"responding\": *true"
     AND calls MATCHES "wkeLoadURLW [^\n]*Program Files[^\n]*Tarnivo[^\n]*FRONTPAGE\\.HTM")
    set(shown TRUE)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
endforeach()
if(NOT shown)
  fail("the installed supervisor did not bring up the installed shell with the site's page:\n${beat}\n${calls}")
endif()
execute_process(COMMAND ${EMULATOR} "${supervisorExe}" /stop RESULT_VARIABLE result TIMEOUT 60)
set(ended FALSE)
foreach(attempt RANGE 60)
  file(READ ${record} calls)
  if(calls MATCHES "wkeDestroyWebView")
    set(ended TRUE)
    break()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.5)
endforeach()
if(NOT result EQUAL 0 OR NOT ended)
  fail("/stop (exit ${result}) did not close the shell:\n${calls}")
endif()
file(REMOVE "${settings}")

execute_process(COMMAND ${EMULATOR} msiexec /x ${msiPath} /qn RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR EXISTS "${installed}")
  fail("msiexec /x of the site package: ${result}, folder left: ${installed}")
endif()

end_checks("the site package")
