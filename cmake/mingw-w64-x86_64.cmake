# Cross-builds for 64-bit Windows with Debian's MinGW-w64. The -posix
# compilers: Qt and the board use std::thread, which the win32-threads
# variant lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KIRVANO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KIRVANO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIRVANO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KIRVANO_MINGW_TRIPLET}-windres)

# Libraries, headers and packages come from the MinGW sysroot and the
# prefixes of the Windows builds (Qt, libsndfile); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KIRVANO_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
