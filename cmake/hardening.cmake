# The protections a distribution's build flags give, for tabulka built on Linux with
# g++ or clang++: each flag only where the toolchain knows it, and only where the
# caller's own flags, a distribution's among them, do not set it already in some form.
if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
set(caller "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}}")

# Fortified calls need optimisation; without it the C library's headers warn. A second
# definition of another level would be warned of as redefined.
if(NOT caller MATCHES "_FORTIFY_SOURCE")
  target_compile_definitions(tabulka PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
endif()

# Control-flow protection is -fcf-protection on x86 and -mbranch-protection on 64-bit ARM;
# clang takes either flag on any machine and merely warns of the other's. Each flag goes
# with what marks the caller's form of it.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(control_flow "-mbranch-protection=standard|branch-protection")
else()
  set(control_flow "-fcf-protection|cf-protection")
endif()
foreach(entry "-fstack-protector-strong|stack-protector" "-fstack-clash-protection|stack-clash-protection"
    ${control_flow})
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 flag)
  list(GET entry 1 mark)
  string(MAKE_C_IDENTIFIER "compiler_has${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known} AND NOT caller MATCHES "${mark}")
    target_compile_options(tabulka PRIVATE ${flag})
  endif()
endforeach()

foreach(entry "-z,relro|relro" "-z,now|z[, ]now" "-z,noexecstack|execstack")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 flag)
  list(GET entry 1 mark)
  string(MAKE_C_IDENTIFIER "linker_has${flag}" known)
  check_linker_flag(CXX "LINKER:${flag}" ${known})
  if(${known} AND NOT caller MATCHES "${mark}")
    target_link_options(tabulka PRIVATE "LINKER:${flag}")
  endif()
endforeach()

# A static program is linked plainly: a static PIE costs a fifth more at start-up.
check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED AND NOT TABULKA_STATIC)
  set_target_properties(tabulka PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
