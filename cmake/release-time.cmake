# The one time of a release, as SOURCE_DATE_EPOCH: the caller's, when it is set, or else
# the date on the trailer line of the newest CHANGELOG entry, which a build from the
# source archive, without any history, reads just the same. Every time stamp in a
# release file comes from it. Sets SOURCE_DATE_EPOCH and, for the manual pages,
# RELEASE_DATE (2026-12-22) and RELEASE_DAY (December 22, 2026).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG" trailer REGEX "^ -- " LIMIT_COUNT 1)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([-+])([0-9][0-9])([0-9][0-9])$")
    message(FATAL_ERROR "The newest CHANGELOG entry has no trailer with a date: ${trailer}")
  endif()
  set(day ${CMAKE_MATCH_1})
  list(FIND months ${CMAKE_MATCH_2} month)
  set(year ${CMAKE_MATCH_3})
  math(EXPR seconds "${CMAKE_MATCH_4} * 3600 + ${CMAKE_MATCH_5} * 60 + ${CMAKE_MATCH_6}")
  math(EXPR offset "${CMAKE_MATCH_7}(${CMAKE_MATCH_8} * 3600 + ${CMAKE_MATCH_9} * 60)")
  # Days since 1970-01-01 of a date in the Gregorian calendar, counted in years that
  # begin on the 1st of March, so that a leap day comes last.
  if(month LESS 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 10")
  else()
    math(EXPR month "${month} - 2")
  endif()
  math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400 + (153 * ${month} + 2) / 5 + ${day} - 719469")
  math(EXPR SOURCE_DATE_EPOCH "${days} * 86400 + ${seconds} - ${offset}")
endif()
if(NOT SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a count of seconds: ${SOURCE_DATE_EPOCH}")
endif()

# string(TIMESTAMP) writes the time that SOURCE_DATE_EPOCH in the environment names.
set(caller "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE_EPOCH})
string(TIMESTAMP RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP RELEASE_DAY "%B %d, %Y" UTC)
string(REGEX REPLACE " 0" " " RELEASE_DAY "${RELEASE_DAY}")
set(ENV{SOURCE_DATE_EPOCH} "${caller}")
if(caller STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
endif()
