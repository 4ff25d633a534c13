# What kirvano.exe finds beside itself on Windows, laid out alike in the
# build tree (so that the program runs there under Wine) and installed: Qt's
# DLLs and plugins, the MinGW runtime, qt.conf, the DSEG fonts with their
# licence, and Qt's Italian texts. The sounds are laid out by assets/.

set(kirvano_deploy_files) # pairs: source;destination below the program's folder
foreach(module Core Gui Widgets Network)
    list(APPEND kirvano_deploy_files "${kirvano_qt_bin}/Qt6${module}.dll" "Qt6${module}.dll")
endforeach()
get_filename_component(kirvano_qt_prefix "${kirvano_qt_bin}" DIRECTORY)
foreach(plugin platforms/qwindows styles/qwindowsvistastyle imageformats/qjpeg imageformats/qico)
    list(APPEND kirvano_deploy_files "${kirvano_qt_prefix}/plugins/${plugin}.dll" "plugins/${plugin}.dll")
endforeach()
foreach(dll "${kirvano_gcc_dlls}/libstdc++-6.dll" "${kirvano_gcc_dlls}/libgcc_s_seh-1.dll"
            "${kirvano_mingw_root}/lib/libwinpthread-1.dll")
    get_filename_component(name "${dll}" NAME)
    list(APPEND kirvano_deploy_files "${dll}" "${name}")
endforeach()

# Debian's fonts-dseg: the two faces the captions use, in the weights the
# windows draw, and the licence they come under.
set(kirvano_dseg_dir /usr/share/fonts/truetype/dseg)
foreach(face DSEG7Classic DSEG14Classic)
    foreach(weight Regular Bold)
        list(APPEND kirvano_deploy_files "${kirvano_dseg_dir}/${face}-${weight}.ttf" "fonts/${face}-${weight}.ttf")
    endforeach()
endforeach()
list(APPEND kirvano_deploy_files /usr/share/doc/fonts-dseg/copyright "fonts/DSEG-LICENSE.txt")

# Debian's qt6-translations-l10n: the texts of Qt's own dialogs and buttons.
list(APPEND kirvano_deploy_files /usr/share/qt6/translations/qtbase_it.qm "translations/qtbase_it.qm")

# Qt looks for its plugins and translations below the program's folder.
set(kirvano_qt_conf "${CMAKE_BINARY_DIR}/windows/qt.conf")
file(WRITE "${kirvano_qt_conf}" "[Paths]\nPrefix = .\n")
list(APPEND kirvano_deploy_files "${kirvano_qt_conf}" "qt.conf")

set(kirvano_deploy_outputs)
list(LENGTH kirvano_deploy_files kirvano_deploy_count)
math(EXPR kirvano_deploy_last "${kirvano_deploy_count} - 1")
foreach(i RANGE 0 ${kirvano_deploy_last} 2)
    math(EXPR j "${i} + 1")
    list(GET kirvano_deploy_files ${i} from)
    list(GET kirvano_deploy_files ${j} to)
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "${from} is missing: scripts/package-windows and scripts/test-windows install it")
    endif()
    set(out "${KIRVANO_OUTPUT_DIR}/${to}")
    add_custom_command(OUTPUT "${out}" COMMAND ${CMAKE_COMMAND} -E copy_if_different "${from}" "${out}"
                       DEPENDS "${from}")
    list(APPEND kirvano_deploy_outputs "${out}")
    get_filename_component(dest "${to}" DIRECTORY)
    get_filename_component(name "${to}" NAME)
    if(dest STREQUAL "")
        set(dest .)
    endif()
    install(FILES "${from}" DESTINATION "${dest}" RENAME "${name}")
endforeach()
# The test programs lie beside the program (Qt puts every Windows program
# there); the widget suites draw offscreen, with a plugin not installed.
if(KIRVANO_BUILD_TESTS)
    set(out "${KIRVANO_OUTPUT_DIR}/plugins/platforms/qoffscreen.dll")
    add_custom_command(OUTPUT "${out}" DEPENDS "${kirvano_qt_prefix}/plugins/platforms/qoffscreen.dll"
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different
                               "${kirvano_qt_prefix}/plugins/platforms/qoffscreen.dll" "${out}")
    list(APPEND kirvano_deploy_outputs "${out}")
endif()
add_custom_target(kirvano_windows_files ALL DEPENDS ${kirvano_deploy_outputs})
add_dependencies(kirvano kirvano_windows_files)

install(TARGETS kirvano RUNTIME DESTINATION .)
install(DIRECTORY "${KIRVANO_OUTPUT_DIR}/suoni_timer" DESTINATION . FILES_MATCHING PATTERN "*.wav")

# The program's icon, also shown by the setup program, and its file properties.
find_program(KIRVANO_ICOTOOL icotool REQUIRED)
set(kirvano_icons "${PROJECT_SOURCE_DIR}/assets/icons")
set(KIRVANO_ICO "${CMAKE_BINARY_DIR}/windows/kirvano.ico")
execute_process(
    COMMAND ${KIRVANO_ICOTOOL} -c -o "${KIRVANO_ICO}"
            "${kirvano_icons}/kirvano-16.png" "${kirvano_icons}/kirvano-32.png" "${kirvano_icons}/kirvano-48.png"
            "${kirvano_icons}/kirvano-64.png" "${kirvano_icons}/kirvano-128.png" -r "${kirvano_icons}/kirvano-256.png"
    COMMAND_ERROR_IS_FATAL ANY)
configure_file("${PROJECT_SOURCE_DIR}/assets/windows/kirvano.rc.in" "${CMAKE_BINARY_DIR}/windows/kirvano.rc" @ONLY)
target_sources(kirvano PRIVATE "${CMAKE_BINARY_DIR}/windows/kirvano.rc")
install(FILES "${KIRVANO_ICO}" DESTINATION .)
