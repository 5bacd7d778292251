# The Windows installer, tabulka-VERSION-windows-x86_64-setup.exe, made by makensis
# (Debian's nsis) from packaging/tabulka.nsi beside the zip, with the very tabulka.exe
# and web manuals of the build.
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis is missing; it makes the Windows installer (Debian's package nsis)")
endif()
set(setup ${PROJECT_NAME}-${PROJECT_VERSION}-windows-${CMAKE_SYSTEM_PROCESSOR}-setup.exe)
add_custom_command(OUTPUT ${setup}
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} "-DEXE=$<TARGET_FILE:tabulka>"
    -DSOURCE=${PROJECT_SOURCE_DIR} -DPAPERS=${CMAKE_CURRENT_BINARY_DIR} -DOUTFILE=${CMAKE_CURRENT_BINARY_DIR}/${setup}
    ${PROJECT_SOURCE_DIR}/packaging/tabulka.nsi
  DEPENDS tabulka papers ${PROJECT_SOURCE_DIR}/packaging/tabulka.nsi ${PROJECT_SOURCE_DIR}/README.md
    ${PROJECT_SOURCE_DIR}/LICENSE
  VERBATIM)
add_custom_target(installer ALL DEPENDS ${setup})
