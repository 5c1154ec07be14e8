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
