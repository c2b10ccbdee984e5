# Installed like a desktop game: the two programs in bin/, the tables and texts in
# share/borough/assets (the programs look there, beside ../share from their own folder), a menu
# entry with the icon, AppStream metainfo, and a Debian package (`cpack -G DEB`, `make deb`).
include(GNUInstallDirs)

install(TARGETS borough RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET borough-desktop)
  install(TARGETS borough-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/config ${CMAKE_SOURCE_DIR}/assets/language
        DESTINATION ${CMAKE_INSTALL_DATADIR}/borough/assets)

set(BOROUGH_APP_ID org.mergeborough.Borough)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${BOROUGH_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${BOROUGH_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${BOROUGH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BOROUGH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

if(TARGET platform_desktop)
  # The menu icon is the window's own picture, drawn at the sizes the icon theme asks for.
  add_executable(write_icon ${CMAKE_CURRENT_LIST_DIR}/write_icon.cpp)
  borough_layer_includes(write_icon app)
  target_link_libraries(write_icon PRIVATE platform_desktop borough_warnings)
  set(icon_files)
  foreach(size 48 64 128 256)
    set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/borough.png)
    add_custom_command(OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND write_icon ${icon} ${size}
      DEPENDS write_icon VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(borough_icons ALL DEPENDS ${icon_files})
endif()

set(CPACK_PACKAGE_NAME borough)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Merge Borough developers <dev@mergeborough.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle merge city-builder")
set(CPACK_PACKAGE_DESCRIPTION "Buy buildings, merge two of a kind into the next level and watch your town earn coins, also while the game is closed.")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts and the GL drivers are looked up at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, fonts-dejavu-core, libgl1-mesa-dri")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
