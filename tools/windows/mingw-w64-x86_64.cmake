# Cross-builds for 64-bit Windows with Debian's mingw-w64 (posix threads, so
# std::thread and std::mutex work) against the prefix tools/windows/build-deps.sh
# makes. Programs and tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KIVO_WINDOWS_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIVO_WINDOWS_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIVO_WINDOWS_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${KIVO_WINDOWS_HOST}-windres)
set(CMAKE_AR ${KIVO_WINDOWS_HOST}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KIVO_WINDOWS_HOST}-ranlib CACHE FILEPATH "")

if(NOT KIVO_WINDOWS_PREFIX AND DEFINED ENV{KIVO_WINDOWS_PREFIX})
  set(KIVO_WINDOWS_PREFIX $ENV{KIVO_WINDOWS_PREFIX})
endif()
set(KIVO_WINDOWS_PREFIX "${KIVO_WINDOWS_PREFIX}" CACHE PATH "Prefix of the cross-built libraries")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KIVO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH ${KIVO_WINDOWS_PREFIX} /usr/${KIVO_WINDOWS_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's files.
set(ENV{PKG_CONFIG_LIBDIR} "${KIVO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Debian 12's loader for 64-bit programs is the plain wine command. The
# libraries' DLLs are found through WINEPATH (a Windows path: Wine shows / as Z:),
# and Wine's own messages stay off.
find_program(KIVO_WINE wine)
if(KIVO_WINE)
  string(REPLACE "/" "\\" wine_dll_folder "Z:${KIVO_WINDOWS_PREFIX}/bin")
  set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPATH=${wine_dll_folder}" WINEDEBUG=-all ${KIVO_WINE})
endif()
