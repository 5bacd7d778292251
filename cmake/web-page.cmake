# Makes the web page from its frame: the version, both manual pages, the program and the
# page's own script go in where the frame names them.
#   cmake -DFRAME=page.html -DPAGE=OUT -DVERSION=V -DMANUAL_EN=F -DMANUAL_CS=F -DPROGRAM=JS -DSCRIPT=page.js
#     -P web-page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${FRAME} page)
file(READ ${MANUAL_EN} english)
file(READ ${MANUAL_CS} czech)
# The program and the script each go inside a script element, which the first "</script"
# would end.
foreach(part PROGRAM SCRIPT)
  file(READ ${${part}} ${part}_text)
  string(TOLOWER "${${part}_text}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "web-page: ${${part}} holds \"</script\", which would end the page's script early")
  endif()
endforeach()
# The manuals' headings rank below the page's own title: a section is an h2, a
# subsection an h3.
foreach(manual english czech)
  foreach(level 2 1)
    math(EXPR lower "${level} + 1")
    string(REPLACE "<h${level}" "<h${lower}" ${manual} "${${manual}}")
    string(REPLACE "</h${level}>" "</h${lower}>" ${manual} "${${manual}}")
  endforeach()
endforeach()
string(REPLACE "@VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@MANUAL_EN@" "${english}" page "${page}")
string(REPLACE "@MANUAL_CS@" "${czech}" page "${page}")
string(REPLACE "@PROGRAM@" "<script>\n${PROGRAM_text}</script>" page "${page}")
string(REPLACE "@SCRIPT@" "<script>\n${SCRIPT_text}</script>" page "${page}")
file(WRITE ${PAGE} "${page}")
