# What "make install" puts in place: the program as "wirelet", its desktop
# entry, its icon in the hicolor theme, its AppStream metainfo, its manual
# page, and its copyright file and changelog. Every file of the desktop
# carries the application id (WIRELET_APP_ID, set in the top CMakeLists.txt),
# so that the desktop finds the entry, the icon and the metainfo as one
# program.

include(GNUInstallDirs)

set(WIRELET_RELEASE "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(WIRELET_SCREENSHOT_URL "https://wirelet.example/screenshots/main-window.png"
    CACHE STRING "Web address of the main window's screenshot (docs/main-window.png)")

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

configure_file(${packaging_dir}/${WIRELET_APP_ID}.metainfo.xml.in
               ${packaging_out}/${WIRELET_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging_dir}/wirelet.1.in ${packaging_out}/wirelet.1 @ONLY)

# Manual pages are installed compressed; -n keeps the file the same from build
# to build.
add_custom_command(OUTPUT ${packaging_out}/wirelet.1.gz
    COMMAND gzip -9 -n -c ${packaging_out}/wirelet.1 > ${packaging_out}/wirelet.1.gz
    DEPENDS ${packaging_out}/wirelet.1
    VERBATIM)
add_custom_target(wirelet_manual ALL DEPENDS ${packaging_out}/wirelet.1.gz)

# The changelog, in Debian's format. The package is native (its version is the
# project's own, with no Debian revision), so Debian wants it as
# "changelog.gz", compressed at gzip's strongest level.
add_custom_command(OUTPUT ${packaging_out}/changelog.gz
    COMMAND gzip -9 -n -c ${packaging_dir}/changelog > ${packaging_out}/changelog.gz
    DEPENDS ${packaging_dir}/changelog
    VERBATIM)
add_custom_target(wirelet_changelog ALL DEPENDS ${packaging_out}/changelog.gz)

install(TARGETS Wirelet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${packaging_dir}/${WIRELET_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_out}/${WIRELET_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_out}/wirelet.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/copyright ${packaging_out}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wirelet)
# Drawn by scripts/draw-pictures.sh.
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${packaging_dir}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${WIRELET_APP_ID}.png)
endforeach()
