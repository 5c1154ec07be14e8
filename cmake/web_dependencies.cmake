# The web build's libraries: built by tools/web/build_deps.sh from Debian's source packages into a
# cache outside the build tree. Included before the find_package calls when building with
# Emscripten; the app then links the same target names as the desktop build.

set(TB_WEB_DEPS "" CACHE PATH "Prefix of the Emscripten-built libraries (empty: build or reuse the cached ones)")
if(NOT TB_WEB_DEPS)
  include(${CMAKE_CURRENT_LIST_DIR}/deps_prefix.cmake)
  tb_deps_prefix(tools/web/build_deps.sh tb_deps_prefix)
  if(NOT tb_deps_prefix)
    message(FATAL_ERROR "tools/web/build_deps.sh failed; see its messages above")
  endif()
else()
  set(tb_deps_prefix "${TB_WEB_DEPS}")
endif()
message(STATUS "web libraries in ${tb_deps_prefix}")
# A new prefix (the libraries' script or sources changed) in a build folder configured before:
# every package found in an older prefix beside it is looked for again, or the link would go on
# taking the old libraries beside the new SDL2 (whose folder is set anew below).
get_filename_component(tb_deps_cache "${tb_deps_prefix}" DIRECTORY)
get_cmake_property(tb_cached CACHE_VARIABLES)
foreach(var ${tb_cached})
  get_property(value CACHE ${var} PROPERTY VALUE)
  string(FIND "${value}" "${tb_deps_cache}/prefix-" older)
  string(FIND "${value}" "${tb_deps_prefix}" current)
  if(older GREATER_EQUAL 0 AND current LESS 0)
    unset(${var} CACHE)
  endif()
endforeach()

# The toolchain file limits every search to the Emscripten sysroot: add the prefix as a root,
# searched first. The sysroot's own SDL2 package is a front for the port system (it adds
# -sUSE_SDL=2, which wants a download and fails): name ours outright.
list(PREPEND CMAKE_FIND_ROOT_PATH "${tb_deps_prefix}")
list(PREPEND CMAKE_PREFIX_PATH "${tb_deps_prefix}")
set(SDL2_DIR "${tb_deps_prefix}/lib/cmake/SDL2" CACHE PATH "SDL2's package, built for the web" FORCE)

# SDL2_image's package config asks for libpng whenever PNG support is on, even though this build
# reads PNG with its built-in loader: an empty target satisfies it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()

# Static-only packages export their targets as X::X-static; give them the desktop names.
function(tb_static_alias package target)
  find_package(${package} REQUIRED)
  if(NOT TARGET ${package}::${target})
    add_library(${package}::${target} INTERFACE IMPORTED)
    target_link_libraries(${package}::${target} INTERFACE ${package}::${target}-static)
  endif()
endfunction()
tb_static_alias(SDL2 SDL2)
tb_static_alias(SDL2_ttf SDL2_ttf)
tb_static_alias(SDL2_image SDL2_image)
tb_static_alias(SDL2_mixer SDL2_mixer)
