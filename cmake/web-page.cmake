# Makes the web page from its frame, page.html of the folder WEB: the version, both manual
# pages, the program and the page's own script go in where the frame names them. The
# script is the folder's words.js, picture.js and page.js joined in that order, in one
# closure, under the hint that asks Chromium to compile all of it as the page loads, not
# each function at its first call in a run.
#   cmake -DWEB=packaging/web -DPAGE=OUT -DVERSION=V -DMANUAL_EN=F -DMANUAL_CS=F -DPROGRAM=JS
#     -P web-page.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${WEB}/page.html page)
file(READ ${MANUAL_EN} english)
file(READ ${MANUAL_CS} czech)
file(READ ${PROGRAM} program)
set(script "//# allFunctionsCalledOnLoad\n(function () {\n\"use strict\";\n")
foreach(part words.js picture.js page.js)
  file(READ ${WEB}/${part} text)
  string(APPEND script "${text}")
endforeach()
string(APPEND script "})();\n")
# The program and the script each go inside a script element, which the first "</script"
# would end.
foreach(part program script)
  string(TOLOWER "${${part}}" lower)
  string(FIND "${lower}" "</script" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "web-page: the page's ${part} holds \"</script\", which would end it early")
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
string(REPLACE "@PROGRAM@" "<script>\n${program}</script>" page "${page}")
string(REPLACE "@SCRIPT@" "<script>\n${script}</script>" page "${page}")
file(WRITE ${PAGE} "${page}")
