# tabulka's icon for Windows, tabulka.ico, rendered from packaging/windows/tabulka.svg at
# the sizes that Explorer, the Start menu and Settings > Apps show, by Debian's librsvg2-bin
# (rsvg-convert) and icoutils (icotool); the largest is kept as PNG, as Windows takes it.
find_program(RSVG_CONVERT rsvg-convert)
find_program(ICOTOOL icotool)
if(NOT RSVG_CONVERT OR NOT ICOTOOL)
  message(FATAL_ERROR "rsvg-convert or icotool is missing; they make the Windows icon (Debian's packages librsvg2-bin and icoutils)")
endif()
set(svg ${PROJECT_SOURCE_DIR}/packaging/windows/tabulka.svg)
set(TABULKA_ICON ${CMAKE_CURRENT_BINARY_DIR}/tabulka.ico)
set(renders "")
foreach(size 16 32 48 256)
  add_custom_command(OUTPUT icon-${size}.png
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o icon-${size}.png ${svg}
    DEPENDS ${svg} VERBATIM)
  list(APPEND renders icon-${size}.png)
endforeach()
add_custom_command(OUTPUT tabulka.ico
  COMMAND ${ICOTOOL} -c -o tabulka.ico icon-16.png icon-32.png icon-48.png -r icon-256.png
  DEPENDS ${renders} VERBATIM)
add_custom_target(icon DEPENDS tabulka.ico)
