# The Debian package of the game: `cpack -G DEB` in a build folder (or tools/package)
# makes stavorin_VERSION_ARCH.deb from what `cmake --install` puts in place, under /usr,
# with its library dependencies worked out from the binaries.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME stavorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Stavorin developers")
set(CPACK_PACKAGE_CONTACT "Stavorin developers <developers@stavorin.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race of noughts and crosses to a line on a 16 x 16 board")
set(CPACK_PACKAGE_DESCRIPTION
    "Stavorin is a game of noughts and crosses played as a race: on a board of\n\
16 x 16 squares, crosses and noughts take turns, and the first side to make\n\
an unbroken line of the winning length (5 to 16) wins. A person plays one or\n\
both sides against the computer; record tables, saved games, short sounds and\n\
a help viewer come with it. Its texts are Russian.\n\
.\n\
The package also holds pbrain-stavorin, the game's computer player behind the\n\
text protocol of gomoku tournament managers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the libraries: the fonts the windows are measured in, the event-sound library
# (loaded by the game at its first sound, so not among the libraries found in the binary),
# and that library's driver for the sound server (without it the game plays no sound).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libcanberra0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, qt6-translations-l10n")

# The Debian documents (copyright, changelog) and compressed manual pages go into the
# package's tree after the install into it.
set(STAVORIN_PACKAGE_DATE "Fri, 18 Dec 2026 12:00:00 +0000")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/copyright COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian_tree.cmake.in
               ${CMAKE_BINARY_DIR}/packaging/debian_tree.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_BINARY_DIR}/packaging/debian_tree.cmake)

include(CPack)
