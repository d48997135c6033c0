# Installing and packaging: `cmake --install build --prefix P` puts ny92 in P/bin, its data
# files in P/share/ny92, the manual page in P/share/man/man1 and the README with the docs in
# P/share/doc/ny92; CPack's DEB generator (scripts/package) makes ny92_VERSION_ARCH.deb of the
# same tree under /usr. Included at the end of CMakeLists.txt, after the data files are known.
include(GNUInstallDirs)

# The installed program finds its data from its own bin directory, so the tree can be moved
# (a package unpacked anywhere, another prefix) and still run with no environment set.
file(RELATIVE_PATH NY92_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/ny92")
target_compile_definitions(ny92core PRIVATE NY92_DATA_FROM_BIN="${NY92_DATA_FROM_BIN}")

install(TARGETS ny92 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${NY92_DATA_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/ny92)
install(FILES ${PROJECT_SOURCE_DIR}/docs/ny92.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(GLOB NY92_DOCS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${NY92_DOCS} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ny92)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "1992 New York State income-tax returns in an 80x25 text interface")
set(CPACK_PACKAGE_DESCRIPTION
  "ny92 prepares 1992 New York State individual income-tax returns (IT-201, IT-200, IT-203 and their supporting forms) full-screen in a terminal, computes them, saves and prints them (PDF by default), with headless commands for scripted work.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ny92 developers <ny92@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries linked in (libc, ncursesw, tinfo) with their versions come from
# dpkg-shlibdeps; the C++ run time is linked into the program. cairo is loaded by name when the
# first page is drawn, so shlibdeps cannot see it, and the printed pages are set in DejaVu Sans
# Mono, which no library pulls in: both are declared here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcairo2 (>= 1.16), fonts-dejavu-core")
include(CPack)
