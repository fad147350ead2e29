# make package: two zips in the build folder, named with the project version.
#   Tarnivo-<version>-win32.zip         the program, its supervisor, the engine check and the deployment guide;
#   Tarnivo-<version>-win32-tryout.zip  the same plus the development engine as node.dll and
#                                       the sample application, to see the shell work at once.
# Each zip is one CPack component; the program and the engine check are installed into both.

# The guide as plain text with Windows line ends; the try-out's copy opens with a warning that
# its engine is a stand-in.
set(tarnivo_guide_dir ${CMAKE_BINARY_DIR}/guide)
file(READ ${CMAKE_SOURCE_DIR}/DEPLOY.md tarnivo_guide)
file(READ ${CMAKE_SOURCE_DIR}/cmake/tryout-notice.txt tarnivo_tryout_notice)
file(CONFIGURE OUTPUT ${tarnivo_guide_dir}/release/DEPLOY.txt CONTENT "${tarnivo_guide}" @ONLY NEWLINE_STYLE CRLF)
file(CONFIGURE OUTPUT ${tarnivo_guide_dir}/tryout/DEPLOY.txt
     CONTENT "${tarnivo_tryout_notice}\n${tarnivo_guide}" @ONLY NEWLINE_STYLE CRLF)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/DEPLOY.md ${CMAKE_SOURCE_DIR}/cmake/tryout-notice.txt)

# Each zip unpacks into one folder named like the zip, so that the two never mix when they
# are unpacked side by side.
set(tarnivo_release_name Tarnivo-${PROJECT_VERSION}-win32)
set(tarnivo_release_folder ${tarnivo_release_name})
set(tarnivo_tryout_folder ${tarnivo_release_name}-tryout)
# Signing: with a certificate (make package SIGN_CERT=cert.pem SIGN_KEY=key.pem, optionally
# SIGN_TIMESTAMP=url) each shipped program is signed as it is taken for release, and the
# installer package after wixl built it; without one nothing is signed. A change of these
# settings rewrites the stamp, which takes and signs the programs again.
set(TARNIVO_SIGN_CERT "" CACHE FILEPATH "Certificate (PEM) that signs the shipped programs and the installer package")
set(TARNIVO_SIGN_KEY "" CACHE FILEPATH "Private key (PEM) of TARNIVO_SIGN_CERT")
set(TARNIVO_SIGN_TIMESTAMP "" CACHE STRING "Time-stamp server for the signatures")
set(tarnivo_signing_stamp ${CMAKE_BINARY_DIR}/release-signing.txt)
file(CONFIGURE OUTPUT ${tarnivo_signing_stamp}
     CONTENT "${TARNIVO_SIGN_CERT}\n${TARNIVO_SIGN_KEY}\n${TARNIVO_SIGN_TIMESTAMP}\n")
set(tarnivo_sign_script ${CMAKE_SOURCE_DIR}/installer/sign.cmake)
set(tarnivo_sign ${CMAKE_COMMAND} "-D CERT=${TARNIVO_SIGN_CERT}" "-D KEY=${TARNIVO_SIGN_KEY}"
                 "-D TIMESTAMP=${TARNIVO_SIGN_TIMESTAMP}")

# Takes a shipped program for release: its build already strips it (its symbols stay beside it
# in NAME.exe.debug; MSVC keeps them in the PDB file), so the zips and the installer package all
# take this one copy, signed when a certificate is given. Sets OUT to the copy's path.
function(tarnivo_release_program target out)
  set(file ${CMAKE_BINARY_DIR}/release/${target}.exe)
  add_custom_command(OUTPUT ${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${file}
    COMMAND ${tarnivo_sign} -D FILE=${file} -P ${tarnivo_sign_script}
    DEPENDS ${target} $<TARGET_FILE:${target}> ${tarnivo_signing_stamp}
    COMMENT "Taking ${target}.exe for release"
    VERBATIM)
  add_custom_target(release_${target} ALL DEPENDS ${file})
  set(${out} ${file} PARENT_SCOPE)
endfunction()

# The shell, the engine check, and the supervisor that an administrator starts at logon in the
# shell's place.
tarnivo_release_program(Tarnivo tarnivo_release_exe)
tarnivo_release_program(TarnivoCheck tarnivo_release_check)
tarnivo_release_program(TarnivoSupervisor tarnivo_release_supervisor)

foreach(kit release tryout)
  install(PROGRAMS ${tarnivo_release_exe} ${tarnivo_release_check} ${tarnivo_release_supervisor} DESTINATION ${tarnivo_${kit}_folder}
          COMPONENT ${kit})
  install(FILES ${tarnivo_guide_dir}/${kit}/DEPLOY.txt DESTINATION ${tarnivo_${kit}_folder} COMPONENT ${kit})
endforeach()
install(FILES $<TARGET_FILE:node> DESTINATION ${tarnivo_tryout_folder} COMPONENT tryout)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/ DESTINATION ${tarnivo_tryout_folder} COMPONENT tryout)

# The Windows Installer package of the release (installer/tarnivo.wxs, built by wixl):
# build/Tarnivo-<version>-win32.msi with the release zip's files, built by the msi target.
find_program(TARNIVO_WIXL wixl)
set(TARNIVO_MSI_FILES ${tarnivo_release_exe} ${tarnivo_release_check} ${tarnivo_release_supervisor}
                      ${tarnivo_guide_dir}/release/DEPLOY.txt)
set(TARNIVO_MSI ${CMAKE_BINARY_DIR}/${tarnivo_release_name}.msi)
add_custom_command(OUTPUT ${TARNIVO_MSI}
  COMMAND ${CMAKE_COMMAND} -D WIXL=${TARNIVO_WIXL} -D WXS=${CMAKE_SOURCE_DIR}/installer/tarnivo.wxs
          -D VERSION=${PROJECT_VERSION} "-D MANUFACTURER=${TARNIVO_MANUFACTURER}"
          "-D FILES=${TARNIVO_MSI_FILES}" -D OUTPUT=${TARNIVO_MSI}
          -P ${CMAKE_SOURCE_DIR}/installer/make_msi.cmake
  COMMAND ${tarnivo_sign} -D FILE=${TARNIVO_MSI} -P ${tarnivo_sign_script}
  DEPENDS ${TARNIVO_MSI_FILES} ${CMAKE_SOURCE_DIR}/installer/tarnivo.wxs
          ${CMAKE_SOURCE_DIR}/installer/make_msi.cmake ${tarnivo_sign_script} ${tarnivo_signing_stamp}
  COMMENT "Building the installer package ${tarnivo_release_name}.msi"
  VERBATIM)
add_custom_target(msi DEPENDS ${TARNIVO_MSI})

# A site package (make package APP=folder ENGINE=node.dll [NAME=site]): the same plus the
# application's folder and the engine, build/Tarnivo-<version>-<site>-win32.msi. Built each time
# it is asked for, since the folder's contents are not known here; the engine check's static
# part refuses a folder that would not run.
find_program(TARNIVO_WIXL_HEAT wixl-heat)
# Under Wine, drive Z: is the Linux root.
set(tarnivo_wine_drive "")
if(CMAKE_CROSSCOMPILING_EMULATOR)
  set(tarnivo_wine_drive "Z:")
endif()
set(TARNIVO_SITE_APP "" CACHE PATH "The application folder of the site package")
set(TARNIVO_SITE_ENGINE "" CACHE FILEPATH "The engine (node.dll) of the site package")
set(TARNIVO_SITE_NAME "site" CACHE STRING "The site's name in the site package's file name")
set(tarnivo_site_msi ${CMAKE_BINARY_DIR}/Tarnivo-${PROJECT_VERSION}-${TARNIVO_SITE_NAME}-win32.msi)
add_custom_target(site_msi
  COMMAND ${CMAKE_COMMAND} -D WIXL=${TARNIVO_WIXL} -D WIXL_HEAT=${TARNIVO_WIXL_HEAT}
          -D WXS=${CMAKE_SOURCE_DIR}/installer/tarnivo.wxs -D VERSION=${PROJECT_VERSION}
          "-D MANUFACTURER=${TARNIVO_MANUFACTURER}" "-D FILES=${TARNIVO_MSI_FILES}"
          -D OUTPUT=${tarnivo_site_msi} -D SITE=${TARNIVO_SITE_NAME} -D APP=${TARNIVO_SITE_APP}
          -D ENGINE=${TARNIVO_SITE_ENGINE} -D CHECKER=$<TARGET_FILE:TarnivoCheck>
          "-D EMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}" "-D WINE_DRIVE=${tarnivo_wine_drive}"
          -P ${CMAKE_SOURCE_DIR}/installer/make_msi.cmake
  COMMAND ${tarnivo_sign} -D FILE=${tarnivo_site_msi} -P ${tarnivo_sign_script}
  DEPENDS ${TARNIVO_MSI_FILES} TarnivoCheck
  COMMENT "Building the site package Tarnivo-${PROJECT_VERSION}-${TARNIVO_SITE_NAME}-win32.msi"
  VERBATIM)

set(CPACK_PACKAGE_NAME Tarnivo)
set(CPACK_PACKAGE_VENDOR Tarnivo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kiosk shell for one local HTML application on 32-bit Windows")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_COMPONENTS_ALL release tryout)
set(CPACK_PACKAGE_FILE_NAME ${tarnivo_release_name})
set(CPACK_ARCHIVE_RELEASE_FILE_NAME ${tarnivo_release_folder})
set(CPACK_ARCHIVE_TRYOUT_FILE_NAME ${tarnivo_tryout_folder})
# The folders come from the install destinations above, not from CPack.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
