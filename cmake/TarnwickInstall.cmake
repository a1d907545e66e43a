# `cmake --install` puts the engine library, its headers, the program and the
# assets into the prefix, with a CMake package (find_package(tarnwick) gives
# tarnwick::engine) and tarnwick.pc. Two components: `runtime` (the program
# and its assets) and `development` (library, headers, package files); cpack
# makes one Debian package of each.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TARNWICK_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tarnwick)

# Headers keep their folders below include/tarnwick, so `#include <tarnwick.h>`
# and `#include "model/Mesh.h"` read the same as in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tarnwick
  COMPONENT development
  FILES_MATCHING PATTERN "*.h"
  # The backends' own headers (SDL's among them) are the engine's business.
  PATTERN platform/sdl EXCLUDE
  PATTERN platform/null EXCLUDE)
install(TARGETS tarnwick_engine EXPORT tarnwickTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(EXPORT tarnwickTargets
  NAMESPACE tarnwick::
  DESTINATION ${TARNWICK_PACKAGE_DIR}
  COMPONENT development)

configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/package/tarnwickConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/tarnwickConfig.cmake
  INSTALL_DESTINATION ${TARNWICK_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/tarnwickConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/tarnwickConfig.cmake
  ${PROJECT_BINARY_DIR}/package/tarnwickConfigVersion.cmake
  DESTINATION ${TARNWICK_PACKAGE_DIR}
  COMPONENT development)

# tarnwick.pc finds its prefix from its own place (${pcfiledir}), so a package
# installed into any prefix, or unpacked anywhere, works. The libraries the
# engine links are written out in Libs rather than required as modules: plain
# `pkg-config --libs` then links a program, and their compile flags (fluidsynth's
# -D_XOPEN_SOURCE, for one) stay out of the user's code, which includes none of
# their headers.
set(TARNWICK_PC_LIBS "")
foreach(pair IN LISTS TARNWICK_PKG_CONFIG_MODULES)
  string(REGEX REPLACE "=.*$" "" prefix "${pair}")
  list(APPEND TARNWICK_PC_LIBS ${${prefix}_LDFLAGS})
endforeach()
list(APPEND TARNWICK_PC_LIBS -ljpeg -pthread)
list(REMOVE_DUPLICATES TARNWICK_PC_LIBS)
list(JOIN TARNWICK_PC_LIBS " " TARNWICK_PC_LIBS)
file(RELATIVE_PATH TARNWICK_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" TARNWICK_PC_TO_PREFIX "${TARNWICK_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/tarnwick.pc.in
  ${PROJECT_BINARY_DIR}/package/tarnwick.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/tarnwick.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT development)

if(TARGET tarnwick)
  install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
    DESTINATION ${CMAKE_INSTALL_DATADIR}/tarnwick
    COMPONENT runtime
    # A run from assets/ leaves its log there.
    PATTERN .gitkeep EXCLUDE
    PATTERN *.log EXCLUDE)
endif()

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR Tarnwick)
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Software-rendered real-time 3D engine")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tarnwick)
set(CPACK_COMPONENTS_ALL runtime development)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME tarnwick)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# Found at run time rather than linked: the font the frame-rate text is drawn
# in and the SoundFont music plays through.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, timgm6mb-soundfont")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtarnwick-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "libsdl2-dev, libsdl2-ttf-dev, libfontconfig-dev, libfluidsynth-dev, libglib2.0-dev, libpng-dev, libassimp-dev, libjpeg62-turbo-dev | libjpeg-dev, pkg-config")
include(CPack)
