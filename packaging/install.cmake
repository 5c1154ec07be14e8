# Installing like a desktop app, and the Debian package made from the install.
#   cmake --install build/default --prefix DIR   games/tinkerbox, share/games/tinkerbox/{assets,
#                                                content}, the .desktop entry, the icon, the manual
#                                                page and the changelog
#   (cd build/default && cpack)                  build/default/tinkerbox_<version>_<arch>.deb
# The binary finds its data relative to itself (games/../share/games/tinkerbox), so an install can
# move.
include(GNUInstallDirs)

# Where Debian puts games: the binary in /usr/games, its data in /usr/share/games. Both can be set
# for another layout (bin and share/tinkerbox for a home folder, say): the binary is told the way
# from one to the other.
set(TB_INSTALL_BINDIR games CACHE STRING "Where the binary installs, relative to the prefix")
set(TB_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/games/tinkerbox" CACHE STRING
  "Where the app's data installs, relative to the prefix")
set(TB_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/tinkerbox")
# Where the data lies seen from the binary, for the data-root lookup; both are relative to the
# prefix, so the answer holds wherever the install is put.
file(RELATIVE_PATH TB_DATA_FROM_BIN "/prefix/${TB_INSTALL_BINDIR}" "/prefix/${TB_INSTALL_DATA_DIR}")
set_property(SOURCE engine/core/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TB_DATA_FROM_BIN="${TB_DATA_FROM_BIN}")

# Installing and packaging take what is built and build nothing themselves: cpack then never
# re-runs the data copy under the feet of tests reading the build tree (the CTest `package` test
# runs beside them). Build first, as the README says.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tinkerbox RUNTIME DESTINATION "${TB_INSTALL_BINDIR}")
# The data as the build lays it out beside the binary, less what is for developers: content/
# holds the template builders' sources beside their JSON. The sounds and fonts are the files the
# build made (Ogg, cut), named one by one so nothing else left in the build tree comes along.
install(DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/assets/sprites"
  DESTINATION "${TB_INSTALL_DATA_DIR}/assets" PATTERN "*.md" EXCLUDE PATTERN ".keep" EXCLUDE)
install(FILES ${TB_APP_SOUNDS} DESTINATION "${TB_INSTALL_DATA_DIR}/assets/sounds")
install(FILES ${TB_APP_FONTS} ${TB_APP_FONT_NOTICE} DESTINATION "${TB_INSTALL_DATA_DIR}/assets/fonts")
# Where Debian looks for a package's licences.
install(FILES packaging/copyright DESTINATION "${TB_INSTALL_DOC_DIR}")
install(DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/content" DESTINATION "${TB_INSTALL_DATA_DIR}"
  FILES_MATCHING PATTERN "*.json")
install(FILES packaging/tinkerbox.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES assets/sprites/logo.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME tinkerbox.svg)

# The manual page and the changelog, gzipped as Debian wants them: at most compression and without
# the file's name and time, so the same sources make the same files.
# The maintainer: .invalid is a name that can never be a mail host, so no message goes astray
# until a packager sets a real address (-DTB_PACKAGE_CONTACT="Name <mail>").
set(tb_contact "Tinkerbox developers <developers@tinkerbox.invalid>")
set(TB_PACKAGE_CONTACT "${tb_contact}" CACHE STRING
  "The Debian package's maintainer field and the changelog's signature")
# A build tree configured before keeps the old placeholder, which names no mail host at all.
if(TB_PACKAGE_CONTACT STREQUAL "Tinkerbox developers <tinkerbox@localhost>")
  set_property(CACHE TB_PACKAGE_CONTACT PROPERTY VALUE "${tb_contact}")
endif()
find_program(TB_GZIP gzip REQUIRED)
set(TB_PACKAGE_VERSION "${PROJECT_VERSION}")
# The changelog's date: the release's time when SOURCE_DATE_EPOCH gives it, else the configure's.
string(TIMESTAMP TB_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/changelog.in "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.txt" @ONLY)
# Each copied under its installed name and gzipped in place.
set(tb_docs "${CMAKE_CURRENT_BINARY_DIR}/packaging/doc")
set(tb_man_gz "${tb_docs}/tinkerbox.6.gz")
set(tb_changelog_gz "${tb_docs}/changelog.gz")
add_custom_command(OUTPUT "${tb_man_gz}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/packaging/tinkerbox.6" "${tb_docs}/tinkerbox.6"
  COMMAND "${TB_GZIP}" -9nf "${tb_docs}/tinkerbox.6"
  DEPENDS packaging/tinkerbox.6 COMMENT "Compressing the manual page" VERBATIM)
add_custom_command(OUTPUT "${tb_changelog_gz}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.txt" "${tb_docs}/changelog"
  COMMAND "${TB_GZIP}" -9nf "${tb_docs}/changelog"
  DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.txt" COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(tb_package_docs ALL DEPENDS "${tb_man_gz}" "${tb_changelog_gz}")
install(FILES "${tb_man_gz}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${tb_changelog_gz}" DESTINATION "${TB_INSTALL_DOC_DIR}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinkerbox)
set(CPACK_PACKAGE_VENDOR Tinkerbox)
set(CPACK_PACKAGE_CONTACT "${TB_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Eleven short puzzle games in one box")
# One line of the package's description a line here: Debian wants them under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Tinkerbox is a casual puzzle collection made for touch screens: gears, pairs,"
  "a lock to pick, roads to repair, pieces to turn, a maze, picture stacking, a"
  "path that visits every point once, a rotator, sliding blocks and a"
  "spot-the-difference conveyor, with three difficulties, countdowns, games that"
  "unlock as you win and saved progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages (SDL2, the C++ runtime; SDL2_image, SDL2_mixer, SDL2_ttf, FreeType
# and Box2D are built in) come from the binary itself through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
