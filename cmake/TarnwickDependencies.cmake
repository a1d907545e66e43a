# Every outside library the engine links. scripts/install-deps installs the
# Debian packages that provide them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(JPEG REQUIRED)

# The pkg-config modules the engine links, as PREFIX=module pairs: each gives
# the imported target PkgConfig::PREFIX. The engine is a static library, so an
# installed engine's users need them too; the package config and tarnwick.pc
# are both made from this one list.
# GLIB: fluidsynth passes files it cannot read to libinstpatch, which
# complains through GLib; the engine quiets it.
set(TARNWICK_PKG_CONFIG_MODULES
  SDL2=sdl2 SDL2_TTF=SDL2_ttf FONTCONFIG=fontconfig FLUIDSYNTH=fluidsynth GLIB=glib-2.0
  LIBPNG=libpng ASSIMP=assimp)
foreach(pair IN LISTS TARNWICK_PKG_CONFIG_MODULES)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 prefix)
  list(GET pair 1 module)
  pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${module})
endforeach()

if(TARNWICK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TARNWICK_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
