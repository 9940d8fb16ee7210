# Cross build for Windows with MinGW-w64 (POSIX threads: std::thread and std::mutex need them).
# KORVANE_WINDOWS_ARCH: x86_64 (default) or i686. KORVANE_WINDOWS_DEPS: the prefix where
# scripts/build-windows.sh put libpng, FreeType and HarfBuzz.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT KORVANE_WINDOWS_ARCH)
  set(KORVANE_WINDOWS_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${KORVANE_WINDOWS_ARCH})
set(_host ${KORVANE_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${_host}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_host}-g++-posix)
set(CMAKE_RC_COMPILER ${_host}-windres)
set(CMAKE_FIND_ROOT_PATH ${KORVANE_WINDOWS_DEPS} /usr/${_host})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The toolchain file is read again for each try-compile: the variables must travel with it.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVANE_WINDOWS_ARCH KORVANE_WINDOWS_DEPS)
