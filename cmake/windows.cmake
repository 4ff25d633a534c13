# The Windows build, cross-compiled on Debian with MinGW-w64: GoogleTest is
# built from Debian's sources for the target, and ctest runs the test
# programs under Wine, each in a Wine prefix of its own (tests/windows/winerun).

# The program's icon and version come in a resource script.
enable_language(RC)

# The folders of the DLLs the programs load: Qt's and the MinGW runtime's.
get_target_property(kirvano_qtcore_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT kirvano_qtcore_dll)
    get_target_property(kirvano_qtcore_dll Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(kirvano_qt_bin "${kirvano_qtcore_dll}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE kirvano_libstdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(kirvano_gcc_dlls "${kirvano_libstdcxx_dll}" DIRECTORY)
list(GET CMAKE_FIND_ROOT_PATH 0 kirvano_mingw_root)
set(KIRVANO_WINDOWS_DLL_DIRS "${kirvano_qt_bin}:${kirvano_gcc_dlls}:${kirvano_mingw_root}/lib")

# Every program made from here on runs under Wine when ctest starts it.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${PROJECT_SOURCE_DIR}/tests/windows/winerun;${CMAKE_BINARY_DIR}/wine;${KIRVANO_WINDOWS_DLL_DIRS}")

if(KIRVANO_BUILD_TESTS)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    if(NOT TARGET GTest::gtest)
        add_library(GTest::gtest ALIAS gtest)
    endif()
    set(GTest_FOUND TRUE)
endif()
