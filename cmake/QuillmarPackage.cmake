# The Linux program's installation and its Debian package (cpack -G DEB, see
# packaging/linux/make_deb.sh).
#
# Installed under the prefix (/usr in the package):
#   lib/quillmar-mobiles/quillmar-mobiles       the program
#   lib/quillmar-mobiles/libode.so              the single-precision physics library, private
#   lib/quillmar-mobiles/quillmar-mobiles.reg   the machine-wide settings naming the two below
#   share/quillmar-mobiles/                     the data folder (content/)
#   bin/quillmar-mobiles                        a link to the program
#   libexec/xscreensaver/quillmar-mobiles       a link to the program, where XScreenSaver looks
#   share/xscreensaver/config/quillmar-mobiles.xml, share/man/man6/quillmar-mobiles.6.gz,
#   share/applications/..., share/doc/quillmar-mobiles/copyright
#
# Every rule belongs to the component "program", and the package holds that component only,
# so that an install rule elsewhere in the tree does not end up in it.

set(_qm_component program)
set(_qm_private lib/quillmar-mobiles)
set(_qm_data share/quillmar-mobiles)

install(TARGETS quillmar-mobiles RUNTIME DESTINATION ${_qm_private} COMPONENT ${_qm_component})

# The library under the plain name that the program loads from ODEPath; the cache's
# libode.so is a link to the versioned file.
file(REAL_PATH ${QM_ODE_LIBRARY} _qm_ode_file)
install(FILES ${_qm_ode_file} DESTINATION ${_qm_private} RENAME libode.so
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT ${_qm_component})

install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${_qm_data}
  COMPONENT ${_qm_component})

install(FILES ${QM_SAVER_XML} DESTINATION share/xscreensaver/config COMPONENT ${_qm_component})
install(FILES ${QM_MAN_PAGE} DESTINATION share/man/man6 COMPONENT ${_qm_component})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/quillmar-mobiles.desktop
  DESTINATION share/applications COMPONENT ${_qm_component})
# The screensaver entry of desktops whose screensaver runs XScreenSaver's programs.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/quillmar-mobiles-screensaver.desktop
  DESTINATION share/applications/screensavers RENAME quillmar-mobiles.desktop
  COMPONENT ${_qm_component})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/copyright
  DESTINATION share/doc/quillmar-mobiles COMPONENT ${_qm_component})

# The package's changelog, compressed as Debian keeps it (no name or time in the gzip header,
# so that the same changelog gives the same bytes).
set(_qm_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${_qm_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/linux/changelog > ${_qm_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/linux/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS ${_qm_changelog})
install(FILES ${_qm_changelog} DESTINATION share/doc/quillmar-mobiles
  COMPONENT ${_qm_component})

# install(FILES) strips nothing: the physics library is stripped here when the installation is
# (cpack with CPACK_STRIP_FILES, cmake --install --strip).
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${_qm_private}/libode.so\" COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${_qm_component})

# The machine-wide settings and the links, made when installing: only then is the prefix
# known.
install(CODE "set(QM_PRIVATE_FOLDER ${_qm_private})\nset(QM_DATA_FOLDER ${_qm_data})"
  COMPONENT ${_qm_component})
install(SCRIPT ${CMAKE_SOURCE_DIR}/packaging/linux/install_machine_files.cmake
  COMPONENT ${_qm_component})

# ---- the Debian package ------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmar-mobiles)
set(CPACK_PACKAGE_VENDOR ardyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ardyn <quillmar-mobiles@ardyn.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D screensaver of a hanging mobile in the wind")
# The summary comes first; cpack indents the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quillmar Mobiles shows one of four mobiles (Calvane, Pellar, Stellor and
Ondrel) hanging in a room and turning in gusts of a generated wind, moved
by simulated physics, lit by one light with a lens flare, before a skybox,
a picture or a plain colour.
.
It runs in a window, full screen, on the desktop, as an XScreenSaver
program, or without a display writing one frame to a PNG file. Its
settings are command-line options and a settings file of the user's.")
# cpack adds calls of ldconfig since the physics library lies under /usr/lib. The library is
# private and loaded by its full path, so make_deb.sh takes those scripts out again.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Depends of the libraries that the program and the physics library link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Installed with DESTDIR, so that the install rules see the package's own prefix and write it
# into the machine-wide settings.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${_qm_component};/")
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
include(CPack)
