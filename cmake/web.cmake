# tabulka for WebAssembly, from the one set of compiled objects: tabulka.js for node,
# which reads and writes the real files of its current directory, and the page
# tabulka-VERSION-web.html, one file that holds the program, its console, both manual
# pages and everything else it needs. Debian's emscripten 3.1.6 does it thus:
# - the WebAssembly is inside each JavaScript file (SINGLE_FILE), and so never fetched;
# - the page's reads of standard input wait for the user through Asyncify, whose import
#   must be named in full; packaging/web/streams.js gives the page's read, and its
#   write of standard output and error, which hands the page whole pieces;
# - the page starts main itself, once per run, in a module of its own (MODULARIZE), so
#   that a new run starts with a clean folder and the page's own code meets none of
#   emscripten's names.
# The page's read and write call emscripten's own for every other descriptor, through
# three of its internal functions, which other versions may rename or
# move: the build stops here, not in a page that fails, where they are not there.
set(known "Debian's emscripten 3.1.6")
file(READ ${EMSCRIPTEN_ROOT_PATH}/src/library_syscall.js syscalls)
foreach(internal doReadv doWritev getStreamFromFD)
  if(NOT syscalls MATCHES "\n    ${internal}: function")
    message(FATAL_ERROR "emscripten ${EMSCRIPTEN_VERSION} in ${EMSCRIPTEN_ROOT_PATH} has no SYSCALLS.${internal}, "
      "which packaging/web/streams.js calls; the page is known to build with ${known}")
  endif()
endforeach()
if(NOT EMSCRIPTEN_VERSION VERSION_EQUAL 3.1.6)
  message(WARNING "emscripten ${EMSCRIPTEN_VERSION} has the internals that packaging/web/streams.js calls; "
    "the page is known to build with ${known}, and tests/web shows whether it works with this one")
endif()
set(shared -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
target_link_options(tabulka PRIVATE ${shared} -sENVIRONMENT=node -sNODERAWFS=1)

find_program(MANDOC mandoc)
if(NOT MANDOC)
  message(FATAL_ERROR "mandoc is missing; it renders the manual pages for the web page (Debian's package mandoc)")
endif()
set(page ${PROJECT_NAME}-${PROJECT_VERSION}-web.html)
add_custom_command(OUTPUT manual.en.html manual.cs.html
  COMMAND ${MANDOC} -T html -O fragment tabulka.1 > manual.en.html
  COMMAND ${MANDOC} -T html -O fragment tabulka.cs.1 > manual.cs.html
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/tabulka.1 ${CMAKE_CURRENT_BINARY_DIR}/tabulka.cs.1)
# Asyncify instruments only the functions that a read of standard input waits inside, as
# the optimiser leaves them (the program's own and the C library's scanf and getchar
# inlined into main): a smaller and faster program than one that can wait anywhere. A
# function missing here breaks the reads that pass through it, which the dialogues of
# tests/web show.
set(read_path "-sASYNCIFY_ONLY=[\"main\",\"do_getc*\",\"__shgetc\",\"__uflow\",\"__stdio_read\"]")
add_executable(tabulka-web $<TARGET_OBJECTS:tabulka>)
set_target_properties(tabulka-web PROPERTIES LINKER_LANGUAGE CXX SUFFIX .js)
target_link_options(tabulka-web PRIVATE ${shared} -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createTabulka
  -sINVOKE_RUN=0 -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=[\"wasi_snapshot_preview1.fd_read\"]" ${read_path}
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_fflush\"]" "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"FS\"]"
  --js-library ${PROJECT_SOURCE_DIR}/packaging/web/streams.js)
set_property(TARGET tabulka-web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/web/streams.js)

# The page: its frame with the version, both manual pages, the program and its script put in.
set(web ${PROJECT_SOURCE_DIR}/packaging/web)
add_custom_command(OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND} -DWEB=${web} -DPAGE=${page}
    -DVERSION=${PROJECT_VERSION} -DMANUAL_EN=manual.en.html -DMANUAL_CS=manual.cs.html
    -DPROGRAM=$<TARGET_FILE:tabulka-web> -P ${PROJECT_SOURCE_DIR}/cmake/web-page.cmake
  DEPENDS ${web}/page.html ${web}/words.js ${web}/picture.js ${web}/page.js
    ${PROJECT_SOURCE_DIR}/cmake/web-page.cmake
    manual.en.html manual.cs.html tabulka-web)
add_custom_target(page ALL DEPENDS ${page})
