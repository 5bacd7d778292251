# The makensis that makes the Windows installer: NSIS 3.12 or later, since the stub of
# every earlier NSIS from 3.06.1 on has CVE-2026-42171 (an installer running as SYSTEM
# may use the low-integrity temporary folder, through which a local user can gain
# SYSTEM's rights), and the uninstaller that the setup writes comes from the same stub.
# Debian 12 has 3.08 and Debian 13 has 3.11, so by default this fetches Debian testing's
# packages nsis and nsis-common at the pinned version NSIS_PIN, with their libraries,
# through mmdebstrap (unpacked, nothing configured) into the checkout's build/ folder,
# where every MinGW build of the checkout finds it, and runs that makensis with that
# root's own loader, C library and NSISDIR: Debian's 3.12 needs a newer C library than
# Debian 12's. The pin fixes the stubs, and so the setup's bytes. -DMAKENSIS=PROGRAM
# takes a makensis of one's own instead, which must be 3.12 or later and gives other bytes.
set(NSIS_PIN 3.12-1)
set(NSIS_SUITE testing)

if(NOT MAKENSIS)
  set(nsis ${PROJECT_SOURCE_DIR}/build/nsis-${NSIS_PIN})
  if(NOT EXISTS ${nsis}/makensis)
    message(STATUS "Fetching NSIS ${NSIS_PIN} from Debian's ${NSIS_SUITE} into ${nsis}")
    find_program(MMDEBSTRAP mmdebstrap)
    if(NOT MMDEBSTRAP)
      message(FATAL_ERROR "mmdebstrap is missing; it fetches NSIS ${NSIS_PIN} for the Windows installer "
        "(Debian's package mmdebstrap), or give a makensis of NSIS 3.12 or later with -DMAKENSIS=")
    endif()
    set(fetch ${nsis}.fetch)
    file(REMOVE_RECURSE ${fetch})
    file(MAKE_DIRECTORY ${fetch}/tmp ${fetch}/unpacked)
    # Testing's Release files on some mirrors outlive their Valid-Until, which apt would
    # then refuse: the check is off in the apt settings of this fetch alone, whose only
    # suite is testing, never in the machine's. Its temporary folder is the fetch's own.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${fetch}/tmp
        ${MMDEBSTRAP} --variant=extract --include=nsis=${NSIS_PIN},nsis-common=${NSIS_PIN}
        "--aptopt=Acquire::Check-Valid-Until \"false\"" ${NSIS_SUITE} ${fetch}/unpacked.tar
      OUTPUT_FILE ${fetch}/mmdebstrap.log ERROR_FILE ${fetch}/mmdebstrap.log RESULT_VARIABLE fetched)
    if(NOT fetched EQUAL 0)
      file(READ ${fetch}/mmdebstrap.log log)
      message(FATAL_ERROR "NSIS ${NSIS_PIN} could not be fetched from Debian's ${NSIS_SUITE} (CONTRIBUTING.md "
        "says what to do when the pinned version has left it):\n${log}")
    endif()
    execute_process(COMMAND tar -C ${fetch}/unpacked -xf ${fetch}/unpacked.tar ./usr ./etc/nsisconf.nsh
      COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB loader ${fetch}/unpacked/usr/lib/*/ld-linux*.so.*)
    if(NOT loader)
      message(FATAL_ERROR "NSIS ${NSIS_PIN} from Debian's ${NSIS_SUITE} came without a C library's loader")
    endif()
    list(GET loader 0 loader)
    file(RELATIVE_PATH loader ${fetch}/unpacked ${loader})
    get_filename_component(libraries ${loader} DIRECTORY)
    file(WRITE ${fetch}/unpacked/makensis "#!/bin/sh\n"
      "# Debian's makensis ${NSIS_PIN}, run with the loader, libraries and NSIS files of its own root.\n"
      "root=$(dirname \"$0\")\n"
      "NSISDIR=$root/usr/share/nsis NSISCONFDIR=$root/etc GCONV_PATH=$root/${libraries}/gconv \\\n"
      "  exec \"$root/${loader}\" --library-path \"$root/${libraries}\" \"$root/usr/bin/makensis\" \"$@\"\n")
    file(CHMOD ${fetch}/unpacked/makensis PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
      WORLD_READ WORLD_EXECUTE)
    file(REMOVE_RECURSE ${nsis})
    file(RENAME ${fetch}/unpacked ${nsis})
    file(REMOVE_RECURSE ${fetch})
  endif()
  set(MAKENSIS ${nsis}/makensis CACHE FILEPATH "makensis of NSIS 3.12 or later, which makes the Windows installer")
endif()

execute_process(COMMAND ${MAKENSIS} -VERSION OUTPUT_VARIABLE nsis_version RESULT_VARIABLE ran
  OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^v([0-9]+(\\.[0-9]+)*)" nsis_number "${nsis_version}")
if(NOT ran EQUAL 0 OR NOT nsis_number)
  message(FATAL_ERROR "${MAKENSIS} does not run as makensis (-VERSION gave \"${nsis_version}\")")
endif()
if(CMAKE_MATCH_1 VERSION_LESS 3.12)
  message(FATAL_ERROR "${MAKENSIS} is NSIS ${nsis_version}: its stub has CVE-2026-42171, which NSIS 3.12 fixes; "
    "configure with -UMAKENSIS (or --fresh) to fetch NSIS ${NSIS_PIN}, or give a makensis of 3.12 or later")
endif()
message(STATUS "makensis: NSIS ${nsis_version}, ${MAKENSIS}")
