# Compiles for WebAssembly with Debian's emscripten (em++), by its own CMake platform file.
# Where node is not Debian's own, em++ finds the JavaScript packages that it runs on in
# Debian's folder for them only through NODE_PATH, which the web preset sets.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE emscripten_root
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
