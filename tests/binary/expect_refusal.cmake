# Runs the import check on a file it must refuse (run by ctest as a script, see CMakeLists.txt):
# the check must end with a failure and print the expected reason.
execute_process(COMMAND ${EMULATOR} ${TOOL} ${TABLE} ${FILE}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
message(STATUS "import check said:\n${output}${errors}")
if(result EQUAL 0)
  message(FATAL_ERROR "the import check accepted ${FILE}")
endif()
if(NOT output MATCHES "${EXPECTED}")
  message(FATAL_ERROR "the import check failed without the expected reason: ${EXPECTED}")
endif()
