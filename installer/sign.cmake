# Signs one program or installer package in place with osslsigncode, SHA-256 (cmake -P).
#   -D FILE=path  -D CERT=cert.pem  -D KEY=key.pem  [-D TIMESTAMP=url]
# Without CERT nothing is done: unsigned builds are the default (the build says so once).
cmake_minimum_required(VERSION 3.25)
if(NOT CERT)
  return()
endif()
if(NOT KEY)
  message(FATAL_ERROR "a signing certificate was given without its key (SIGN_KEY)")
endif()
find_program(OSSLSIGNCODE osslsigncode REQUIRED)
set(timestamp "")
if(TIMESTAMP)
  set(timestamp -ts ${TIMESTAMP})
endif()
get_filename_component(name ${FILE} NAME)
file(REMOVE ${FILE}.signed)
execute_process(COMMAND ${OSSLSIGNCODE} sign -certs ${CERT} -key ${KEY} -h sha256 -n Tarnivo ${timestamp}
                        -in ${FILE} -out ${FILE}.signed
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  file(REMOVE ${FILE}.signed)
  message(FATAL_ERROR "signing ${name} failed (${result}):\n${output}")
endif()
file(RENAME ${FILE}.signed ${FILE})
