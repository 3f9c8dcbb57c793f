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
# Wine maps some of Windows' memory at fixed addresses, and without its preloader (as
# Debian builds it) a randomly placed library can take one now and then: the run then
# fails at once, silently ("failed to map the shared user data"). So the layout is
# kept fixed, with setarch -R, where setarch is.
find_program(ALBERO_WINE wine)
find_program(ALBERO_SETARCH setarch)
if(ALBERO_WINE AND ALBERO_SETARCH)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ALBERO_SETARCH} x86_64 -R env WINEDEBUG=-all ${ALBERO_WINE})
elseif(ALBERO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${ALBERO_WINE})
endif()
