# Builds one Windows Installer package with wixl (run with cmake -P).
#   -D WIXL=path        the wixl program
#   -D WXS=path         the package description (installer/tarnivo.wxs)
#   -D VERSION=x.y.z    the product version
#   -D MANUFACTURER=..  the manufacturer shown by Windows
#   -D FILES=a;b;c      the files to ship, each under its own name
#   -D OUTPUT=path.msi  the package to write; its files are staged in OUTPUT.files/
# A site package also takes:
#   -D SITE=name        the site's name (letters, digits, - and _)
#   -D APP=folder       the application: FRONTPAGE.HTM and everything beside it
#   -D ENGINE=path      the engine, installed as node.dll beside Tarnivo.exe
#   -D CHECKER=path     the built TarnivoCheck.exe, run with --static on the staged folder
#   -D EMULATOR=cmd     what runs it (Wine here), -D WINE_DRIVE=Z: the drive of /
# and refuses with the checker's report when a check fails.
#
# The UpgradeCode never changes: it ties every version together for the major upgrade. The
# ProductCode is a name-based UUID (SHA-1) of "Tarnivo <version>" in the UpgradeCode's name
# space: a new one for each version, the same one each time a version is built again.
cmake_minimum_required(VERSION 3.25)
set(upgradeCode B3C5A0D2-6E41-4F7B-9A2C-5D8E1F0A7C39)
# A site package has an UpgradeCode of its own, derived the same way from the site's name: a
# site's releases replace each other, and never a different site's package.
set(productName "Tarnivo ${VERSION}")
set(siteArguments "")
set(fragments "")
if(SITE)
  if(NOT SITE MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "the site name '${SITE}' may hold only letters, digits, - and _")
  endif()
  string(UUID upgradeCode NAMESPACE ${upgradeCode} NAME "site ${SITE}" TYPE SHA1 UPPER)
  set(productName "Tarnivo ${VERSION} ${SITE}")
endif()
string(UUID productCode NAMESPACE ${upgradeCode} NAME "${productName}" TYPE SHA1 UPPER)

set(stage ${OUTPUT}.files)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
foreach(source ${FILES})
  file(COPY ${source} DESTINATION ${stage})
endforeach()
file(REMOVE ${OUTPUT})

if(SITE)
  if(NOT IS_DIRECTORY "${APP}")
    message(FATAL_ERROR "APP=${APP} is not a folder")
  endif()
  if(NOT EXISTS "${ENGINE}" OR IS_DIRECTORY "${ENGINE}")
    message(FATAL_ERROR "ENGINE=${ENGINE} is not a file")
  endif()
  # The site's files as they will sit beside Tarnivo.exe, checked before anything is built.
  file(COPY ${APP}/ DESTINATION ${stage}/site)
  file(COPY_FILE ${ENGINE} ${stage}/site/node.dll)
  string(REPLACE "/" "\\" checker "${WINE_DRIVE}${CHECKER}")
  string(REPLACE "/" "\\" folder "${WINE_DRIVE}${stage}/site")
  execute_process(COMMAND ${EMULATOR} ${checker} --static ${folder}
                  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the site's folder fails the engine check; nothing was built:\n${report}${errors}")
  endif()
  # Every file of the site, subfolders included, listed for the package by wixl-heat.
  file(GLOB_RECURSE siteFiles RELATIVE ${stage} ${stage}/site/*)
  list(SORT siteFiles)
  string(REPLACE ";" "\n" siteList "${siteFiles}")
  file(WRITE ${stage}/site-files.txt "${siteList}\n")
  execute_process(COMMAND ${WIXL_HEAT} --directory-ref INSTALLDIR --component-group SiteFiles
                          --var var.SiteDir -p site/
                  INPUT_FILE ${stage}/site-files.txt OUTPUT_FILE ${stage}/site.wxs
                  WORKING_DIRECTORY ${stage} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl-heat failed (${result}): ${errors}")
  endif()
  set(siteArguments -D SiteDir=site)
  set(fragments ${stage}/site.wxs)
endif()

# wixl reads each File's Source relative to the folder it runs in.
execute_process(COMMAND ${WIXL} -a x86 -D Version=${VERSION} -D ProductCode=${productCode}
                        -D UpgradeCode=${upgradeCode} -D "Manufacturer=${MANUFACTURER}" ${siteArguments}
                        -o ${OUTPUT} ${WXS} ${fragments}
                WORKING_DIRECTORY ${stage}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "wixl failed (${result}) on ${WXS}:\n${output}")
endif()
