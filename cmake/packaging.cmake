# How CPack packs what the install rules install: a Debian package, and release
# archives named tabulka-VERSION-OS-ARCH with one top folder of the same name.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "The tabulka authors")
set(CPACK_PACKAGE_CONTACT "The tabulka authors <tabulka@example.org>" CACHE STRING
  "Who answers for the packages, as Name <address>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
tabulka asks, in Czech, for a step in whole degrees and a file name. For the
angles 0, step, 2*step ... up to 360 it computes the sine and the natural
logarithm, shows each record, and writes the records to NAME.csv,
semicolon-separated and with decimal commas, ready for a Czech spreadsheet.
It then reads the file back, shows it again and copies it to kopie.txt.]])
# tabulka.exe is stripped when it is linked; stripping it again would only stamp a new
# time in it, and the archive is to hold the very exe that was tested.
if(NOT WIN32)
  set(CPACK_STRIP_FILES ON)
endif()

# The project's settings for CPack, read as it packs: the release time, and what a
# cross-built package depends on.
configure_file(cmake/cpack-project.cmake.in cpack-project.cmake.in @ONLY)
file(GENERATE OUTPUT cpack-project.cmake INPUT ${CMAKE_CURRENT_BINARY_DIR}/cpack-project.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-project.cmake)

string(TOLOWER "${CMAKE_SYSTEM_NAME}" os)
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${os}-${CMAKE_SYSTEM_PROCESSOR}")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian's names of the machines that tabulka is built for.
set(debian_arch_x86_64 amd64)
set(debian_arch_aarch64 arm64)
set(debian_arch_armhf armhf)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${debian_arch_${CMAKE_SYSTEM_PROCESSOR}})
# Raspberry Pi OS calls its ARMv6 boards armhf too, where the ARMv7 program cannot run.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL "armhf")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/armhf/preinst)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
endif()
if(NOT CMAKE_CROSSCOMPILING)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
