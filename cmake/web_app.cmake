# The web build of the app: page, packaged data (sprites, content, Ogg sounds, the font cut to
# the glyphs the app uses) and Emscripten's link settings. Only the app is built for the web.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TB_OGGENC oggenc REQUIRED)
find_program(TB_PYFTSUBSET pyftsubset REQUIRED)

set(tb_web_src ${CMAKE_CURRENT_SOURCE_DIR}/engine/web)
set(tb_data_dir ${CMAKE_CURRENT_BINARY_DIR}/data)

# Sounds: each WAV under assets/sounds becomes an Ogg Vorbis file of the same name.
file(GLOB tb_wavs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/sounds/*.wav)
set(tb_oggs)
foreach(wav ${tb_wavs})
  get_filename_component(name ${wav} NAME_WE)
  set(ogg ${tb_data_dir}/assets/sounds/${name}.ogg)
  add_custom_command(OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tb_data_dir}/assets/sounds
    COMMAND ${TB_OGGENC} --quiet --quality=2 --output=${ogg} ${wav}
    DEPENDS ${wav} COMMENT "Encoding ${name}.ogg" VERBATIM)
  list(APPEND tb_oggs ${ogg})
endforeach()

# Fonts: DejaVu Sans cut to every character the app's texts can hold.
file(GLOB_RECURSE tb_text_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/content/*.json ${CMAKE_CURRENT_SOURCE_DIR}/content/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/content/*.h ${CMAKE_CURRENT_SOURCE_DIR}/shell/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/*.h ${CMAKE_CURRENT_SOURCE_DIR}/games/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/games/*.h)
set(tb_glyphs ${CMAKE_CURRENT_BINARY_DIR}/glyphs.txt)
add_custom_command(OUTPUT ${tb_glyphs}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/collect_glyphs.py ${tb_glyphs}
          ${tb_text_sources}
  DEPENDS ${tb_text_sources} ${CMAKE_CURRENT_SOURCE_DIR}/tools/web/collect_glyphs.py
  COMMENT "Collecting the glyphs the app uses" VERBATIM)
set(tb_fonts)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(out ${tb_data_dir}/assets/fonts/${font}.ttf)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tb_data_dir}/assets/fonts
    COMMAND ${TB_PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${font}.ttf --text-file=${tb_glyphs}
            --output-file=${out} --layout-features=kern --no-hinting --desubroutinize
    DEPENDS ${tb_glyphs} /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Cutting ${font}.ttf to the app's glyphs" VERBATIM)
  list(APPEND tb_fonts ${out})
endforeach()

add_custom_target(tb_web_data ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites ${tb_data_dir}/assets/sprites
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/content ${tb_data_dir}/content
  DEPENDS ${tb_oggs} ${tb_fonts}
  COMMENT "Gathering the web build's data")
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
set_property(TARGET tinkerbox APPEND PROPERTY LINK_DEPENDS
  ${tb_web_src}/page.html ${tb_web_src}/page_setup.js ${tb_web_src}/audio_glue.js)
