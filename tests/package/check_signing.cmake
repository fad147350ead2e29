# Checks the signing step (run by ctest as a script, see CMakeLists.txt) with a throw-away
# certificate that openssl makes here; no key is kept anywhere else.
#  1. without a certificate the step leaves a program as it was;
#  2. with one, each shipped program and an installer package carry a SHA-256 signature that
#     osslsigncode verifies against that certificate;
#  3. a program changed after signing fails the verification.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failures.cmake)
string(REPLACE "|" ";" FILES "${FILES}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/files)
execute_process(COMMAND openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Tarnivo test signing"
                        -addext extendedKeyUsage=codeSigning -keyout ${WORK}/key.pem -out ${WORK}/cert.pem
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "openssl made no certificate: ${errors}")
endif()

set(signed "")
foreach(source ${FILES})
  get_filename_component(name ${source} NAME)
  if(name MATCHES "\\.exe$")
    file(COPY ${source} DESTINATION ${WORK}/files)
    list(APPEND signed ${WORK}/files/${name})
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -D WIXL=${WIXL} -D WXS=${WXS} -D VERSION=${VERSION}
                        "-D MANUFACTURER=${MANUFACTURER}" "-D FILES=${FILES}" -D OUTPUT=${WORK}/files/Tarnivo.msi
                        -P ${MAKE_MSI} RESULT_VARIABLE result)
list(APPEND signed ${WORK}/files/Tarnivo.msi)

function(verify file out)
  execute_process(COMMAND osslsigncode verify -CAfile ${WORK}/cert.pem -in ${file}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out} ${result} PARENT_SCOPE)
  set(${out}_text "${output}" PARENT_SCOPE)
endfunction()

# 1. No certificate: the same bytes.
list(GET signed 0 first)
file(SHA256 ${first} before)
execute_process(COMMAND ${CMAKE_COMMAND} -D FILE=${first} "-D CERT=" "-D KEY=" -P ${SIGN} RESULT_VARIABLE result)
file(SHA256 ${first} after)
if(NOT result EQUAL 0 OR NOT before STREQUAL after)
  fail("without a certificate the signing step changed ${first} (${result})")
endif()

# 2. Signed and verified.
foreach(file ${signed})
  execute_process(COMMAND ${CMAKE_COMMAND} -D FILE=${file} -D CERT=${WORK}/cert.pem -D KEY=${WORK}/key.pem
                          -P ${SIGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  verify(${file} verified)
  if(NOT result EQUAL 0 OR NOT verified EQUAL 0 OR NOT verified_text MATCHES "SHA256")
    fail("${file}: signing ${result}, verification ${verified}:\n${output}${verified_text}")
  endif()
endforeach()

# 3. One byte of the code changed after signing (past the headers, inside the first section).
execute_process(COMMAND python3 -c "import sys; b = bytearray(open(sys.argv[1], 'rb').read()); b[1024] ^= 1; open(sys.argv[2], 'wb').write(b)"
                        ${first} ${WORK}/files/changed.exe
                RESULT_VARIABLE result)
verify(${WORK}/files/changed.exe changed)
if(NOT result EQUAL 0 OR changed EQUAL 0)
  fail("a program changed after signing still passes verification (${result}):\n${changed_text}")
endif()

end_checks("the signing")
