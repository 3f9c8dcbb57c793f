# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
# Test programs run under Wine, so ctest works in that build directory too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ALBERO_MINGW_PREFIX x86_64-w64-mingw32)
# The POSIX-threads flavour: the win32 one has no std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${ALBERO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ALBERO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ALBERO_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ALBERO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine's own diagnostics would land in the tests' standard error, and noise the log.
find_program(ALBERO_WINE wine)
if(ALBERO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${ALBERO_WINE})
endif()
