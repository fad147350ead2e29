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
# The program as it ships: the build already strips it (its symbols stay beside it in
# Tarnivo.exe.debug; MSVC keeps them in the PDB file), so both zips take this one copy.
set(tarnivo_release_exe ${CMAKE_BINARY_DIR}/release/Tarnivo.exe)
add_custom_command(OUTPUT ${tarnivo_release_exe}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Tarnivo> ${tarnivo_release_exe}
  DEPENDS Tarnivo $<TARGET_FILE:Tarnivo>
  COMMENT "Taking the release program"
  VERBATIM)
add_custom_target(tarnivo_release_exe ALL DEPENDS ${tarnivo_release_exe})
# The engine check, stripped by its build like the program (symbols in TarnivoCheck.exe.debug).
set(tarnivo_release_check ${CMAKE_BINARY_DIR}/release/TarnivoCheck.exe)
add_custom_command(OUTPUT ${tarnivo_release_check}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:TarnivoCheck> ${tarnivo_release_check}
  DEPENDS TarnivoCheck $<TARGET_FILE:TarnivoCheck>
  COMMENT "Taking the release engine check"
  VERBATIM)
add_custom_target(tarnivo_release_check ALL DEPENDS ${tarnivo_release_check})
# The supervisor that an administrator starts at logon in the shell's place, likewise stripped.
set(tarnivo_release_supervisor ${CMAKE_BINARY_DIR}/release/TarnivoSupervisor.exe)
add_custom_command(OUTPUT ${tarnivo_release_supervisor}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/release
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:TarnivoSupervisor> ${tarnivo_release_supervisor}
  DEPENDS TarnivoSupervisor $<TARGET_FILE:TarnivoSupervisor>
  COMMENT "Taking the release supervisor"
  VERBATIM)
add_custom_target(tarnivo_release_supervisor ALL DEPENDS ${tarnivo_release_supervisor})

foreach(kit release tryout)
  install(PROGRAMS ${tarnivo_release_exe} ${tarnivo_release_check} ${tarnivo_release_supervisor} DESTINATION ${tarnivo_${kit}_folder}
          COMPONENT ${kit})
  install(FILES ${tarnivo_guide_dir}/${kit}/DEPLOY.txt DESTINATION ${tarnivo_${kit}_folder} COMPONENT ${kit})
endforeach()
install(FILES $<TARGET_FILE:node> DESTINATION ${tarnivo_tryout_folder} COMPONENT tryout)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/sample/ DESTINATION ${tarnivo_tryout_folder} COMPONENT tryout)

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
