# The desktop build's media libraries: SDL2_image, SDL2_mixer and SDL2_ttf built as static
# libraries with only what the app reads, by tools/scripts/native_deps.sh from Debian's source
# packages into a cache outside the build tree. They link the system's shared SDL2, and SDL2_ttf
# the system's FreeType. Included after find_package(SDL2); defines the same target names as
# Debian's packages.

option(TB_SYSTEM_MEDIA_LIBS "Link Debian's shared SDL2_image, SDL2_mixer and SDL2_ttf instead" OFF)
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
    # Debian's shared builds do the same work, with some twenty-five more libraries loaded.
    message(WARNING "tools/scripts/native_deps.sh failed (see its messages above): linking "
      "Debian's shared SDL2_image, SDL2_mixer and SDL2_ttf instead")
    return()
  endif()
else()
  set(tb_media_prefix "${TB_NATIVE_DEPS}")
endif()
message(STATUS "media libraries in ${tb_media_prefix}")

function(tb_static_media name)
  set(deps ${ARGN} SDL2::SDL2 m)
  set(lib "${tb_media_prefix}/lib/lib${name}.a")
  if(NOT EXISTS "${lib}")
    message(FATAL_ERROR "${lib} is missing: remove ${tb_media_prefix} to build it again")
  endif()
  add_library(${name}::${name} STATIC IMPORTED)
  set_target_properties(${name}::${name} PROPERTIES IMPORTED_LOCATION "${lib}"
    INTERFACE_INCLUDE_DIRECTORIES "${tb_media_prefix}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${deps}")
endfunction()
tb_static_media(SDL2_image)
tb_static_media(SDL2_mixer)
find_package(Freetype REQUIRED)
tb_static_media(SDL2_ttf Freetype::Freetype)
