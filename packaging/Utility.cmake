# The utility as a desktop program: the binary, its .desktop entry and its icon (the banner's key),
# installed as the component "Utility" (scripts/make-deb.sh packs them into a .deb).
include(GNUInstallDirs)
install(TARGETS driverupdate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Utility)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/driverupdate.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT Utility)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/driverupdate.png
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps COMPONENT Utility)
