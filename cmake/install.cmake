# What `cmake --install` puts where: the program, its manual page and its papers.
if(WIN32)
  # An unpacked Windows download holds the program and its papers side by side.
  set(CMAKE_INSTALL_BINDIR . CACHE PATH "Where the program goes")
  set(CMAKE_INSTALL_DOCDIR . CACHE PATH "Where the README and the licence go")
endif()
include(GNUInstallDirs)
# Folders get the modes of files, whatever the umask of whoever installs or packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
option(TABULKA_DEBIAN "Name the papers as a Debian package does: README.md.gz, copyright and changelog.gz" OFF)

# The changelog's newest entry must be the version being built.
file(STRINGS CHANGELOG newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tabulka \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "CHANGELOG does not begin with the entry for ${PROJECT_VERSION}: ${newest}")
endif()

install(TARGETS tabulka)
# A stripped install drops the compiler's notes as well, as distributions do. The folder
# is found as install(TARGETS) finds it: an absolute one as it is, a relative one under
# the prefix of the install, which --prefix may change after configure.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    set(bin \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${bin}\")
      set(bin \"\${CMAKE_INSTALL_PREFIX}/\${bin}\")
    endif()
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${bin}/$<TARGET_FILE_NAME:tabulka>\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# The manual in English and in Czech, dated by the release time.
configure_file(doc/tabulka.1.in tabulka.1 @ONLY)
configure_file(doc/tabulka.cs.1.in tabulka.cs.1 @ONLY)
if(WIN32)
  # Windows has no man: both pages go beside the program as web pages.
  find_program(MANDOC mandoc)
  if(NOT MANDOC)
    message(FATAL_ERROR "mandoc is missing; it renders the manual pages as HTML (Debian's package mandoc)")
  endif()
  add_custom_command(OUTPUT tabulka.html tabulka.cs.html
    COMMAND ${MANDOC} -T html tabulka.1 > tabulka.html
    COMMAND ${MANDOC} -T html tabulka.cs.1 > tabulka.cs.html
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tabulka.1 ${CMAKE_CURRENT_BINARY_DIR}/tabulka.cs.1)
  add_custom_target(papers ALL DEPENDS tabulka.html tabulka.cs.html)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tabulka.html ${CMAKE_CURRENT_BINARY_DIR}/tabulka.cs.html
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  # The pages and the changelog are compressed as Debian wants them: at the best level and
  # without a name or a time stamp, so that the same sources give the same bytes. The
  # Czech page is installed where man looks for it in a Czech locale.
  # A Debian package compresses its documents of over 4 kB too, the README among them.
  find_program(GZIP gzip REQUIRED)
  configure_file(CHANGELOG changelog COPYONLY)
  set(papers tabulka.1 tabulka.cs.1 changelog)
  if(TABULKA_DEBIAN)
    configure_file(README.md README.md COPYONLY)
    list(APPEND papers README.md)
  endif()
  list(TRANSFORM papers APPEND .gz OUTPUT_VARIABLE compressed)
  list(TRANSFORM papers PREPEND ${CMAKE_CURRENT_BINARY_DIR}/ OUTPUT_VARIABLE sources)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP} -9nkf ${papers}
    DEPENDS ${sources})
  add_custom_target(papers ALL DEPENDS ${compressed})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tabulka.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tabulka.cs.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man1
    RENAME tabulka.1.gz)
endif()

if(WIN32)
  # Windows opens a .txt on a double-click, in Notepad, which wants CR LF line ends.
  foreach(paper README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" paper "${paper}")
    list(GET paper 0 from)
    list(GET paper 1 to)
    file(READ ${from} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${to} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${from})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${to} DESTINATION ${CMAKE_INSTALL_DOCDIR})
  endforeach()
elseif(TABULKA_DEBIAN)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.md.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES README.md LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
