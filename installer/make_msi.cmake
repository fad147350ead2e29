# Builds one Windows Installer package with wixl (run with cmake -P).
#   -D WIXL=path        the wixl program
#   -D WXS=path         the package description (installer/tarnivo.wxs)
#   -D VERSION=x.y.z    the product version
#   -D MANUFACTURER=..  the manufacturer shown by Windows
#   -D FILES=a;b;c      the files to ship, each under its own name
#   -D OUTPUT=path.msi  the package to write; its files are staged in OUTPUT.files/
#
# The UpgradeCode never changes: it ties every version together for the major upgrade. The
# ProductCode is a name-based UUID (SHA-1) of "Tarnivo <version>" in the UpgradeCode's name
# space: a new one for each version, the same one each time a version is built again.
cmake_minimum_required(VERSION 3.25)
set(upgradeCode B3C5A0D2-6E41-4F7B-9A2C-5D8E1F0A7C39)
string(UUID productCode NAMESPACE ${upgradeCode} NAME "Tarnivo ${VERSION}" TYPE SHA1 UPPER)

set(stage ${OUTPUT}.files)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
foreach(source ${FILES})
  file(COPY ${source} DESTINATION ${stage})
endforeach()
file(REMOVE ${OUTPUT})
# wixl reads each File's Source relative to the folder it runs in.
execute_process(COMMAND ${WIXL} -a x86 -D Version=${VERSION} -D ProductCode=${productCode}
                        -D UpgradeCode=${upgradeCode} -D "Manufacturer=${MANUFACTURER}"
                        -o ${OUTPUT} ${WXS}
                WORKING_DIRECTORY ${stage}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "wixl failed (${result}) on ${WXS}:\n${output}")
endif()
