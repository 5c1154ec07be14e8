# The web build of the app: page, packaged data (sprites, content, Ogg sounds, the font cut to
# the glyphs the app uses) and Emscripten's link settings. Only the app is built for the web.

set(tb_web_src ${CMAKE_CURRENT_SOURCE_DIR}/engine/web)
set(tb_data_dir ${CMAKE_CURRENT_BINARY_DIR}/data)
tb_app_data(tb_web_data ${tb_data_dir})
add_dependencies(tinkerbox tb_web_data)

# nlohmann-json throws on bad input: every C++ file is built with exceptions on, as WebAssembly's
# own (every browser a phone runs has them). Emscripten's other kind routes each call that may
# unwind through JavaScript, which made reading the content at the start several times slower.
# The coroutine compat header uses the std::experimental coroutines this libc++ has, on purpose.
target_compile_options(tb_engine PUBLIC -fwasm-exceptions -Wno-deprecated-experimental-coroutine)

set_target_properties(tinkerbox PROPERTIES SUFFIX ".html")
# The link's optimiser at its smallest (-Oz after the build type's -Os): the wasm is most of
# what a first visit downloads.
target_link_options(tinkerbox PRIVATE
  -Oz
  -fwasm-exceptions
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -lidbfs.js
  --js-library ${tb_web_src}/audio_glue.js
  --shell-file ${tb_web_src}/page.html
  --pre-js ${tb_web_src}/page_setup.js
  --preload-file ${tb_data_dir}@/)
# The link packs the data folder into tinkerbox.data: it runs again when the data changes.
set_property(TARGET tinkerbox APPEND PROPERTY LINK_DEPENDS
  ${tb_web_src}/page.html ${tb_web_src}/page_setup.js ${tb_web_src}/audio_glue.js
  ${TB_APP_DATA_DEPENDS})

# The installed app's manifest and icons, rendered from the icon's SVG (the maskable one keeps
# its art inside the middle of the square, for launchers that cut their own shape).
find_program(TB_RSVG_CONVERT rsvg-convert REQUIRED)  # Debian: librsvg2-bin
set(tb_icon_src ${CMAKE_CURRENT_SOURCE_DIR}/assets/icon)
set(tb_web_install_files tinkerbox.webmanifest)
set(tb_web_install_outputs ${CMAKE_CURRENT_BINARY_DIR}/tinkerbox.webmanifest)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/tinkerbox.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${tb_web_src}/tinkerbox.webmanifest
          ${CMAKE_CURRENT_BINARY_DIR}/tinkerbox.webmanifest
  DEPENDS ${tb_web_src}/tinkerbox.webmanifest VERBATIM)
foreach(icon "tinkerbox tinkerbox-192 192" "tinkerbox tinkerbox-512 512"
             "tinkerbox_maskable tinkerbox-maskable-512 512")
  separate_arguments(icon)
  list(GET icon 0 svg)
  list(GET icon 1 png)
  list(GET icon 2 size)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/icons/${png}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND ${TB_RSVG_CONVERT} --width=${size} --height=${size} --output=${out}
            ${tb_icon_src}/${svg}.svg
    DEPENDS ${tb_icon_src}/${svg}.svg
    COMMENT "Rendering the app icon ${png}.png" VERBATIM)
  list(APPEND tb_web_install_files icons/${png}.png)
  list(APPEND tb_web_install_outputs ${out})
endforeach()

# What the page ships: the page first (served at /), what the link above writes, and the
# installed app's files; the service worker made from its template caches all of it. The
# server hands out these files and nothing else of this folder.
set(TB_WEB_SHIPPED tinkerbox.html tinkerbox.js tinkerbox.wasm tinkerbox.data
  ${tb_web_install_files})
find_program(TB_NODE NAMES node nodejs REQUIRED)
set(tb_pack ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/pack_page.mjs)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/shipped.json
  BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/service_worker.js
  COMMAND ${TB_NODE} ${tb_pack} ${CMAKE_CURRENT_BINARY_DIR}
          --worker ${tb_web_src}/service_worker.js ${TB_WEB_SHIPPED}
  DEPENDS tinkerbox ${tb_pack} ${tb_web_src}/service_worker.js ${tb_web_install_outputs}
  COMMENT "Compressing what the page ships and listing it" VERBATIM)
add_custom_target(tb_web_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/shipped.json)
