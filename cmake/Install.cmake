# Installation into a prefix (cmake --install) and the Debian package (cpack -G DEB, see
# scripts/package.sh): the two programs, what a new home receives, desktop entries, icons,
# man pages, AppStream metainfo and the MIME types of vorlane's own files.
include(GNUInstallDirs)

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)

# zarn starts its window program, zarn-window, from beside itself.
install(TARGETS vorlane zarn zarn-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(program vorlane zarn)
  # A new home is seeded from here (platform/qt/program_start.cpp looks beside the binary).
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/home/${program}/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/${program}/home)
  install(FILES ${packaging_dir}/${program}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_dir}/${program}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${packaging_dir}/icons/${program}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${packaging_dir}/icons/${size}x${size}/${program}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES ${packaging_dir}/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${packaging_dir}/man/ja/${program}.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)
endforeach()
install(FILES ${packaging_dir}/vorlane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vorlane.xml)

# The Debian package. Depends: what dpkg-shlibdeps finds in the binaries, plus what they load
# at run time without linking it: the web engine's helper process and data, Qt's Japanese
# translations and a Japanese font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorlane-zarn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "list-driven web browser and file-collecting crawler")
set(CPACK_PACKAGE_DESCRIPTION
    "vorlane is a web browser that works through lists of addresses; zarn is a crawler and\n\
file collector that vorlane hands its lists to. Both are made for Japanese web users.")
set(CPACK_PACKAGE_CONTACT "vorlane and zarn developers <developers@localhost>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, libqt6webengine6-data, qt6-translations-l10n, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "aria2, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
