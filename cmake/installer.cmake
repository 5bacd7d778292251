# The Windows installer, tabulka-VERSION-windows-x86_64-setup.exe, made by makensis
# (NSIS 3.12 or later, see nsis.cmake) from packaging/windows/tabulka.nsi beside the zip,
# with the very tabulka.exe, papers and web manuals of the build, and the launcher that
# its Start menu entry runs, tabulka-launcher.exe, from packaging/windows/launcher.cpp.
include(cmake/nsis.cmake)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/launcher.rc "1 ICON \"${TABULKA_ICON}\"\n")
add_executable(tabulka-launcher packaging/windows/launcher.cpp ${CMAKE_CURRENT_BINARY_DIR}/launcher.rc)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/launcher.rc PROPERTIES OBJECT_DEPENDS ${TABULKA_ICON})
add_dependencies(tabulka-launcher icon)
target_compile_options(tabulka-launcher PRIVATE ${warnings} -municode)
target_link_options(tabulka-launcher PRIVATE -municode)
target_link_libraries(tabulka-launcher PRIVATE shell32 ole32 uuid)
set_target_properties(tabulka-launcher PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH}")

set(setup ${PROJECT_NAME}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}-setup.exe)
add_custom_command(OUTPUT ${setup}
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} "-DEXE=$<TARGET_FILE:tabulka>"
    "-DLAUNCHER=$<TARGET_FILE:tabulka-launcher>" -DICON=${TABULKA_ICON} -DPAPERS=${CMAKE_CURRENT_BINARY_DIR}
    -DOUTFILE=${CMAKE_CURRENT_BINARY_DIR}/${setup} ${PROJECT_SOURCE_DIR}/packaging/windows/tabulka.nsi
  DEPENDS tabulka tabulka-launcher papers icon ${PROJECT_SOURCE_DIR}/packaging/windows/tabulka.nsi
    ${PROJECT_SOURCE_DIR}/packaging/windows/english.nsh ${PROJECT_SOURCE_DIR}/packaging/windows/czech.nsh
    ${PROJECT_SOURCE_DIR}/packaging/windows/test-builds.nsh
    ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${setup})

# tests/installer/check's driver of the installer's windows under Wine, built only when asked for.
add_executable(installer-driver EXCLUDE_FROM_ALL tests/installer/driver.cpp)
target_compile_options(installer-driver PRIVATE ${warnings} -municode)
target_link_options(installer-driver PRIVATE -municode)
