# The protections a distribution's build flags give, for tabulka built on Linux with
# g++ or clang++: each flag only where the toolchain knows it.
if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  return()
endif()
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# Fortified calls need optimisation; without it the C library's headers warn.
target_compile_definitions(tabulka PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)

# Control-flow protection is -fcf-protection on x86 and -mbranch-protection on 64-bit ARM;
# clang takes either flag on any machine and merely warns of the other's.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(control_flow -mbranch-protection=standard)
else()
  set(control_flow -fcf-protection)
endif()
foreach(flag -fstack-protector-strong -fstack-clash-protection ${control_flow})
  string(MAKE_C_IDENTIFIER "compiler_has${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known})
    target_compile_options(tabulka PRIVATE ${flag})
  endif()
endforeach()

foreach(flag -z,relro -z,now -z,noexecstack)
  string(MAKE_C_IDENTIFIER "linker_has${flag}" known)
  check_linker_flag(CXX "LINKER:${flag}" ${known})
  if(${known})
    target_link_options(tabulka PRIVATE "LINKER:${flag}")
  endif()
endforeach()

# A static program is linked plainly: a static PIE costs a fifth more at start-up.
check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED AND NOT TABULKA_STATIC)
  set_target_properties(tabulka PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()
