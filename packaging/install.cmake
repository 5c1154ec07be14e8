# Installing like a desktop app, and the Debian package made from the install.
#   cmake --install build/default --prefix DIR   bin/tinkerbox, share/tinkerbox/{assets,content},
#                                                the .desktop entry and the icon
#   (cd build/default && cpack)                  build/default/tinkerbox_<version>_<arch>.deb
# The binary finds its data relative to itself (bin/../share/tinkerbox), so an install can move.
include(GNUInstallDirs)

set(TB_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/tinkerbox")
# Where the data lies seen from the binary, for the data-root lookup; both are relative to the
# prefix, so the answer holds wherever the install is put.
file(RELATIVE_PATH TB_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${TB_INSTALL_DATA_DIR}")
set_property(SOURCE engine/core/assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  TB_DATA_FROM_BIN="${TB_DATA_FROM_BIN}")

# Installing and packaging take what is built and build nothing themselves: cpack then never
# re-runs the data copy under the feet of tests reading the build tree (the CTest `package` test
# runs beside them). Build first, as the README says.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS tinkerbox RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The data as the build lays it out beside the binary, less what is for developers: content/
# holds the template builders' sources beside their JSON. The sounds and fonts are the files the
# build made (Ogg, cut), named one by one so nothing else left in the build tree comes along.
install(DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/assets/sprites"
  DESTINATION "${TB_INSTALL_DATA_DIR}/assets" PATTERN "*.md" EXCLUDE PATTERN ".keep" EXCLUDE)
install(FILES ${TB_APP_SOUNDS} DESTINATION "${TB_INSTALL_DATA_DIR}/assets/sounds")
install(FILES ${TB_APP_FONTS} ${TB_APP_FONT_NOTICE} DESTINATION "${TB_INSTALL_DATA_DIR}/assets/fonts")
# Where Debian looks for a package's licences.
install(FILES packaging/copyright DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tinkerbox")
install(DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/content" DESTINATION "${TB_INSTALL_DATA_DIR}"
  FILES_MATCHING PATTERN "*.json")
install(FILES packaging/tinkerbox.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES assets/sprites/logo.svg DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
  RENAME tinkerbox.svg)

set(TB_PACKAGE_CONTACT "Tinkerbox developers <tinkerbox@localhost>" CACHE STRING
  "The Debian package's maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tinkerbox)
set(CPACK_PACKAGE_VENDOR Tinkerbox)
set(CPACK_PACKAGE_CONTACT "${TB_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Eleven short puzzle games in one box")
set(CPACK_PACKAGE_DESCRIPTION "Tinkerbox is a casual puzzle collection: gears, pairs, a lock \
to pick, roads to repair, pieces to turn, a maze, picture stacking, a path that visits every \
point once, a rotator, sliding blocks and a spot-the-difference conveyor, with three \
difficulties, countdowns, games that unlock as you win and saved progress.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages (SDL2, the C++ runtime; SDL2_image, SDL2_mixer, SDL2_ttf, FreeType
# and Box2D are built in) come from the binary itself through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
