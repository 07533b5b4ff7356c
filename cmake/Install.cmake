# Installation and the Debian package.
include(GNUInstallDirs)

set(KALVARO_APP_ID org.example.Kalvaro)

install(TARGETS kalvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program opens its read-me from its own folder.
install(FILES ${PROJECT_SOURCE_DIR}/Liesmich.txt DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KALVARO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${KALVARO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/icons/kalvaro.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME ${KALVARO_APP_ID}.png)
install(FILES ${PROJECT_SOURCE_DIR}/icons/kalvaro.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KALVARO_APP_ID}.svg)

# kalvaro-calc: the program, its manual page (gzip'd, as Debian wants it) and
# its bash completion.
install(TARGETS kalvaro-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
find_program(KALVARO_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/kalvaro-calc.1.gz
  COMMAND ${KALVARO_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/kalvaro-calc.1 > ${PROJECT_BINARY_DIR}/kalvaro-calc.1.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/kalvaro-calc.1)
add_custom_target(kalvaro-calc-man ALL DEPENDS ${PROJECT_BINARY_DIR}/kalvaro-calc.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/kalvaro-calc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kalvaro-calc.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kalvaro-calc)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvaro)
set(CPACK_PACKAGE_VENDOR Kalvaro)
set(CPACK_PACKAGE_CONTACT "Kalvaro <kalvaro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Impedanz, Resonanzfrequenz und Induktivität berechnen")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/kalvaro/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Library dependencies come from dpkg-shlibdeps; the fonts give the window
# its Arial metrics, the platform plugin its X11 connection.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
