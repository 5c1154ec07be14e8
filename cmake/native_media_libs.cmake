# The desktop build's media libraries: SDL2_image, SDL2_mixer, SDL2_ttf and its FreeType built as
# static libraries with only what the app reads, and Box2D, by tools/scripts/native_deps.sh from
# Debian's source packages into a cache outside the build tree. They link the system's shared
# SDL2. Included after find_package(SDL2); defines the same target names as Debian's packages.

option(TB_SYSTEM_MEDIA_LIBS
  "Link Debian's shared SDL2_image, SDL2_mixer, SDL2_ttf, FreeType and Box2D instead" OFF)
set(TB_NATIVE_DEPS "" CACHE PATH
  "Prefix of the static media libraries (empty: build or reuse the cached ones)")
if(TB_SYSTEM_MEDIA_LIBS)
  return()
endif()
if(NOT TB_NATIVE_DEPS)
  include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)
  tb_deps_prefix(tools/scripts/native_deps.sh tb_media_prefix)
  if(NOT tb_media_prefix)
    # A machine that cannot fetch or build the sources (offline, say) still builds and plays:
    # Debian's shared builds do the same work, with some thirty more libraries loaded.
    message(WARNING "tools/scripts/native_deps.sh failed (see its messages above): linking "
      "Debian's shared SDL2_image, SDL2_mixer, SDL2_ttf, FreeType and Box2D instead")
    return()
  endif()
else()
  set(tb_media_prefix "${TB_NATIVE_DEPS}")
endif()
message(STATUS "media libraries in ${tb_media_prefix}")

function(tb_static_lib target lib include deps)
  if(NOT EXISTS "${tb_media_prefix}/lib/${lib}")
    message(FATAL_ERROR "${tb_media_prefix}/lib/${lib} is missing: remove ${tb_media_prefix} to "
      "build it again")
  endif()
  add_library(${target} STATIC IMPORTED)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${tb_media_prefix}/lib/${lib}"
    INTERFACE_INCLUDE_DIRECTORIES "${tb_media_prefix}/include/${include}"
    INTERFACE_LINK_LIBRARIES "${deps}")
endfunction()
# FreeType and Box2D keep the code of every function in a section of its own: the app's link
# drops the ones it never calls.
tb_static_lib(Freetype::Freetype libfreetype.a freetype2 "")
tb_static_lib(box2d::box2d libbox2d.a "" "")
set_target_properties(Freetype::Freetype box2d::box2d PROPERTIES
  INTERFACE_LINK_OPTIONS "LINKER:--gc-sections")
tb_static_lib(SDL2_image::SDL2_image libSDL2_image.a SDL2 "SDL2::SDL2;m")
tb_static_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2 "SDL2::SDL2;m")
tb_static_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a SDL2 "Freetype::Freetype;SDL2::SDL2;m")
