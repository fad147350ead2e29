# Checks the installer package (run by ctest as a script, see CMakeLists.txt):
#  1. the package of this version and one of the next patch version are built from the release
#     files into a folder of this test's own (the next one with a changed guide, so that the
#     upgrade shows which files it left);
#  2. msiinfo shows the expected rows: a table of expectations, not a copy of the package;
#  3. under Wine, msiexec /i /qn puts the files, byte for byte, into Program Files\Tarnivo and
#     writes the crash-dump setting and the event-log source, but no start at logon; the
#     installed engine check runs;
#  4. the next version installs over it with ADDLOCAL=ALL, which adds the start at logon, and
#     leaves one product registered with its files; the older one over the newer is refused and
#     changes nothing;
#  5. msiexec /x /qn removes the files, the folder and the registry values.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/failures.cmake)
string(REPLACE "|" ";" FILES "${FILES}")

# The UpgradeCode ties the versions installed on the kiosks to every later one: a change
# breaks their upgrades, so the test holds the value itself.
set(upgradeCode "{B3C5A0D2-6E41-4F7B-9A2C-5D8E1F0A7C39}")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/next)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" parts "${VERSION}")
math(EXPR nextPatch "${CMAKE_MATCH_3} + 1")
set(nextVersion ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${nextPatch})

# The next version's files: the same programs, a guide with one more line.
set(nextFiles "")
foreach(source ${FILES})
  get_filename_component(name ${source} NAME)
  if(name STREQUAL "DEPLOY.txt")
    file(READ ${source} guide)
    file(WRITE ${WORK}/next/DEPLOY.txt "${guide}Version ${nextVersion}\r\n")
    list(APPEND nextFiles ${WORK}/next/DEPLOY.txt)
  else()
    list(APPEND nextFiles ${source})
  endif()
endforeach()

foreach(kit old next)
  if(kit STREQUAL "old")
    set(v ${VERSION})
    set(f "${FILES}")
  else()
    set(v ${nextVersion})
    set(f "${nextFiles}")
  endif()
  set(msi_${kit} ${WORK}/Tarnivo-${v}-win32.msi)
  set(files_${kit} "${f}")
  execute_process(COMMAND ${CMAKE_COMMAND} -D WIXL=${WIXL} -D WXS=${WXS} -D VERSION=${v}
                          "-D MANUFACTURER=${MANUFACTURER}" "-D FILES=${f}" -D OUTPUT=${msi_${kit}}
                          -P ${MAKE_MSI}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${v} package was not built (${result}):\n${output}")
  endif()
endforeach()

function(msi_table msi table out)
  execute_process(COMMAND msiinfo export ${msi} ${table} RESULT_VARIABLE result OUTPUT_VARIABLE rows
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "msiinfo export ${table} failed: ${errors}")
  endif()
  string(REPLACE "\r\n" "\n" rows "${rows}")
  set(${out} "${rows}" PARENT_SCOPE)
endfunction()

function(msi_property msi name out)
  msi_table(${msi} Property rows)
  string(REGEX MATCH "\n${name}\t([^\n]*)" found "${rows}")
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# 2. Rows the package must have, one line each: table, then a pattern of one whole row.
set(fileRows "")
foreach(source ${FILES})
  get_filename_component(name ${source} NAME)
  file(SIZE ${source} size)
  string(REPLACE "." "\\." name "${name}")
  list(APPEND fileRows "File|[A-Za-z]+\t[A-Za-z]+\t${name}\t${size}\t[^\n]*")
endforeach()
set(dumpKey "SOFTWARE\\\\Microsoft\\\\Windows\\\\Windows Error Reporting\\\\LocalDumps\\\\Tarnivo\\.exe\\\\?")
set(eventKey "SYSTEM\\\\CurrentControlSet\\\\Services\\\\EventLog\\\\Application\\\\Tarnivo\\\\?")
set(runKey "SOFTWARE\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Run\\\\?")
string(REPLACE "." "\\." versionPattern "${VERSION}")
string(REPLACE "{" "\\{" upgradePattern "${upgradeCode}")
set(expectations
  ${fileRows}
  "Directory|INSTALLDIR\tProgramFilesFolder\tTarnivo"
  "Component|TarnivoExe\t\\{[-0-9A-F]+\\}\tINSTALLDIR\t0\t\tTarnivoExe"
  "Component|TarnivoCheckExe\t\\{[-0-9A-F]+\\}\tINSTALLDIR\t0\t\tTarnivoCheckExe"
  "Component|TarnivoSupervisorExe\t\\{[-0-9A-F]+\\}\tINSTALLDIR\t0\t\tTarnivoSupervisorExe"
  "Registry|reg[0-9A-F]+\t2\t${eventKey}\tEventMessageFile\t\\[INSTALLDIR\\]TarnivoSupervisor\\.exe\tEventSource"
  "Registry|reg[0-9A-F]+\t2\t${eventKey}\tTypesSupported\t#7\tEventSource"
  "Registry|reg[0-9A-F]+\t2\t${runKey}\tTarnivo\t\"\\[INSTALLDIR\\]TarnivoSupervisor\\.exe\"\tAutostartRun"
  "Feature|Autostart\t\t[^\t]*\t[^\t]*\t[0-9]*\t1000\t\t[0-9]+"
  "FeatureComponents|Shell\tTarnivoSupervisorExe"
  "FeatureComponents|Shell\tEventSource"
  "FeatureComponents|Autostart\tAutostartRun"
  "Component|DeployTxt\t\\{[-0-9A-F]+\\}\tINSTALLDIR\t0\t\tDeployTxt"
  "Component|CrashDumps\t\\{[-0-9A-F]+\\}\tINSTALLDIR\t4\t\treg[0-9A-F]+"
  "Registry|reg[0-9A-F]+\t2\t${dumpKey}\tDumpType\t#1\tCrashDumps"
  "Registry|reg[0-9A-F]+\t2\t${dumpKey}\tDumpCount\t#5\tCrashDumps"
  "Feature|Shell\t\tTarnivo\t[^\t]*\t[0-9]*\t1\t\t[0-9]+"
  "FeatureComponents|Shell\tTarnivoExe"
  "FeatureComponents|Shell\tTarnivoCheckExe"
  "FeatureComponents|Shell\tDeployTxt"
  "FeatureComponents|Shell\tCrashDumps"
  "Property|ALLUSERS\t1"
  "Property|ProductName\tTarnivo"
  "Property|Manufacturer\t${MANUFACTURER}"
  "Property|ProductVersion\t${versionPattern}"
  "Property|UpgradeCode\t${upgradePattern}"
  # Older versions are found and removed; a newer one is only detected, and refused below.
  "Upgrade|${upgradePattern}\t\t${versionPattern}\t\t1\t\tWIX_UPGRADE_DETECTED"
  "Upgrade|${upgradePattern}\t${versionPattern}\t\t\t2\t\tWIX_DOWNGRADE_DETECTED"
  "LaunchCondition|NOT WIX_DOWNGRADE_DETECTED\tA newer version of Tarnivo is already installed\\.[^\n]*"
  "InstallExecuteSequence|RemoveExistingProducts\t\t[0-9]+")
foreach(expectation ${expectations})
  string(FIND "${expectation}" "|" bar)
  string(SUBSTRING "${expectation}" 0 ${bar} table)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${expectation}" ${bar} -1 pattern)
  msi_table(${msi_old} ${table} rows)
  if(NOT "\n${rows}" MATCHES "\n${pattern}\n")
    fail("no ${table} row matches '${pattern}'; the table:\n${rows}")
  endif()
endforeach()
# Exactly the release files: no engine, nothing else (three header lines, then one per file).
msi_table(${msi_old} File rows)
string(REGEX MATCHALL "\n" lines "${rows}")
list(LENGTH lines count)
list(LENGTH FILES fileCount)
math(EXPR want "${fileCount} + 3")
if(NOT count EQUAL want)
  fail("the File table should hold ${fileCount} rows:\n${rows}")
endif()
# One UpgradeCode, a ProductCode per version, the same one each time a version is built.
msi_property(${msi_old} ProductCode oldCode)
msi_property(${msi_next} ProductCode nextCode)
msi_property(${msi_next} UpgradeCode nextUpgrade)
execute_process(COMMAND ${CMAKE_COMMAND} -D WIXL=${WIXL} -D WXS=${WXS} -D VERSION=${VERSION}
                        "-D MANUFACTURER=${MANUFACTURER}" "-D FILES=${FILES}" -D OUTPUT=${WORK}/again.msi
                        -P ${MAKE_MSI} RESULT_VARIABLE result)
msi_property(${WORK}/again.msi ProductCode againCode)
if(oldCode STREQUAL "" OR oldCode STREQUAL nextCode OR NOT nextUpgrade STREQUAL upgradeCode
   OR NOT againCode STREQUAL oldCode)
  fail("product codes ${oldCode} (${VERSION}, again ${againCode}), ${nextCode} (${nextVersion}), next upgrade code ${nextUpgrade}")
endif()

# 3-5. Under Wine, in the test prefix.
set(prefix $ENV{WINEPREFIX})
if(prefix STREQUAL "")
  message(FATAL_ERROR "WINEPREFIX is not set: run through scripts/test.sh")
endif()
set(installed "${prefix}/drive_c/Program Files/Tarnivo")
set(uninstallKey "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall")
set(dumpKeyPath "HKLM\\SOFTWARE\\Microsoft\\Windows\\Windows Error Reporting\\LocalDumps\\Tarnivo.exe")
set(eventKeyPath "HKLM\\SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\Tarnivo")
set(runKeyPath "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run")

# The value's data as reg query shows it, or nothing when the value is not there.
function(reg_value key name out)
  execute_process(COMMAND ${EMULATOR} reg query "${key}" /v ${name} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output ERROR_QUIET)
  if(result EQUAL 0 AND output MATCHES "${name}[ \t]+REG_[A-Z_]+[ \t]+([^\r\n]*)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Further arguments (ADDLOCAL=...) follow the package's path.
function(msiexec action msi out)
  string(REPLACE "/" "\\" path "${WINE_DRIVE}${msi}")
  execute_process(COMMAND ${EMULATOR} msiexec ${action} ${path} /qn ${ARGN}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(registered code out)
  execute_process(COMMAND ${EMULATOR} reg query "${uninstallKey}\\${code}" /v DisplayVersion
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_QUIET)
  if(result EQUAL 0 AND output MATCHES "DisplayVersion[ \t]+REG_SZ[ \t]+([0-9.]+)")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The installed files are the given ones, byte for byte.
function(check_installed files what)
  foreach(source ${files})
    get_filename_component(name ${source} NAME)
    file(SHA256 ${source} want)
    if(EXISTS "${installed}/${name}")
      file(SHA256 "${installed}/${name}" got)
    else()
      set(got missing)
    endif()
    if(NOT got STREQUAL want)
      fail("${what}: the installed ${name} is not the package's (${got})")
    endif()
  endforeach()
endfunction()

# Whatever an earlier, interrupted run left.
msiexec(/x ${msi_next} ignored)
msiexec(/x ${msi_old} ignored)

msiexec(/i ${msi_old} result)
if(NOT result EQUAL 0)
  fail("msiexec /i of ${VERSION} failed with ${result}")
endif()
check_installed("${FILES}" "install of ${VERSION}")
foreach(pair DumpType=0x1 DumpCount=0x5)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 value)
  execute_process(COMMAND ${EMULATOR} reg query "${dumpKeyPath}" /v ${name}
                  OUTPUT_VARIABLE output ERROR_QUIET)
  if(NOT output MATCHES "${name}[ \t]+REG_DWORD[ \t]+${value}[\r\n]")
    fail("after the install, ${name} is not ${value}:\n${output}")
  endif()
endforeach()
reg_value("${eventKeyPath}" EventMessageFile messageFile)
if(NOT messageFile STREQUAL "C:\\Program Files\\Tarnivo\\TarnivoSupervisor.exe")
  fail("after the install, the event-log source names '${messageFile}' as its message file")
endif()
reg_value("${runKeyPath}" Tarnivo run)
if(NOT run STREQUAL "")
  fail("the start at logon was installed without being asked for: '${run}'")
endif()
registered(${oldCode} version)
if(NOT version STREQUAL VERSION)
  fail("after the install, ${oldCode} is not registered as ${VERSION} ('${version}')")
endif()
# The installed engine check runs from Program Files; the release has no engine, which it names.
execute_process(COMMAND ${EMULATOR} "C:\\Program Files\\Tarnivo\\TarnivoCheck.exe"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT (result EQUAL 1 AND output MATCHES "\nFAIL  engine_file +node.dll is not in the folder"))
  fail("the installed engine check did not report the missing engine (${result}):\n${output}")
endif()

# The next patch version replaces it, now with every feature, the start at logon included.
msiexec(/i ${msi_next} result ADDLOCAL=ALL)
reg_value("${runKeyPath}" Tarnivo run)
if(NOT run STREQUAL "\"C:\\Program Files\\Tarnivo\\TarnivoSupervisor.exe\"")
  fail("with ADDLOCAL=ALL, the Run key holds '${run}'")
endif()
registered(${oldCode} oldVersion)
registered(${nextCode} nextVersionFound)
if(NOT result EQUAL 0 OR NOT oldVersion STREQUAL "" OR NOT nextVersionFound STREQUAL nextVersion)
  fail("upgrade to ${nextVersion}: msiexec ${result}, registered ${VERSION} '${oldVersion}', ${nextVersion} '${nextVersionFound}'")
endif()
check_installed("${nextFiles}" "upgrade to ${nextVersion}")

# The older one over the newer is refused and changes nothing.
msiexec(/i ${msi_old} result)
registered(${oldCode} oldVersion)
registered(${nextCode} nextVersionFound)
if(result EQUAL 0 OR NOT oldVersion STREQUAL "" OR NOT nextVersionFound STREQUAL nextVersion)
  fail("downgrade to ${VERSION}: msiexec ${result}, registered ${VERSION} '${oldVersion}', ${nextVersion} '${nextVersionFound}'")
endif()
check_installed("${nextFiles}" "refused downgrade")

# Uninstall removes the files, the folder and the values.
msiexec(/x ${msi_next} result)
registered(${nextCode} nextVersionFound)
execute_process(COMMAND ${EMULATOR} reg query "${dumpKeyPath}" RESULT_VARIABLE keyResult
                OUTPUT_QUIET ERROR_QUIET)
if(NOT result EQUAL 0 OR NOT nextVersionFound STREQUAL "" OR EXISTS "${installed}" OR keyResult EQUAL 0)
  fail("uninstall: msiexec ${result}, registered '${nextVersionFound}', folder left: ${installed}, dump key query ${keyResult}")
endif()
reg_value("${eventKeyPath}" EventMessageFile messageFile)
reg_value("${runKeyPath}" Tarnivo run)
if(NOT messageFile STREQUAL "" OR NOT run STREQUAL "")
  fail("after the uninstall, event source '${messageFile}' and Run value '${run}' are left")
endif()

end_checks("the installer package")
