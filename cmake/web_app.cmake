# The web build of the app: page, packaged data (sprites, content, Ogg sounds, the font cut to
# the glyphs the app uses) and Emscripten's link settings. Only the app is built for the web.

set(tb_web_src ${CMAKE_CURRENT_SOURCE_DIR}/engine/web)
set(tb_data_dir ${CMAKE_CURRENT_BINARY_DIR}/data)
tb_app_data(tb_web_data ${tb_data_dir})
add_dependencies(tinkerbox tb_web_data)

# nlohmann-json throws on bad input: every C++ file is built with exceptions on. The coroutine
# compat header uses the std::experimental coroutines this libc++ has, on purpose.
target_compile_options(tb_engine PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)

set_target_properties(tinkerbox PROPERTIES SUFFIX ".html")
target_link_options(tinkerbox PRIVATE
  -fexceptions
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

# What the page ships, as the link above writes it: the page first (served at /), then what it
# loads. The server hands out these files and nothing else of this folder.
set(TB_WEB_SHIPPED tinkerbox.html tinkerbox.js tinkerbox.wasm tinkerbox.data)
find_program(TB_NODE NAMES node nodejs REQUIRED)
set(tb_pack ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/pack_page.mjs)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/shipped.json
  COMMAND ${TB_NODE} ${tb_pack} ${CMAKE_CURRENT_BINARY_DIR} ${TB_WEB_SHIPPED}
  DEPENDS tinkerbox ${tb_pack}
  COMMENT "Compressing what the page ships and listing it" VERBATIM)
add_custom_target(tb_web_page ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/shipped.json)
