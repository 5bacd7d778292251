# Makes the web page from its frame: the version, both manual pages and the program go in
# where the frame names them.
#   cmake -DFRAME=page.html -DPAGE=OUT -DVERSION=V -DMANUAL_EN=F -DMANUAL_CS=F -DPROGRAM=JS -P web-page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${FRAME} page)
file(READ ${MANUAL_EN} english)
file(READ ${MANUAL_CS} czech)
file(READ ${PROGRAM} program)
# The program goes inside a script element, which the first "</script" would end.
string(TOLOWER "${program}" lower)
string(FIND "${lower}" "</script" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "web-page: ${PROGRAM} holds \"</script\", which would end the page's script early")
endif()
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
string(REPLACE "@PROGRAM@" "<script>\n${program}</script>" page "${page}")
file(WRITE ${PAGE} "${page}")
