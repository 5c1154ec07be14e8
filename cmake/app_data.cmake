# The app's data as it ships, made at build time from the sources: the sprites and the content
# JSON as they are, each WAV under assets/sounds encoded as Ogg Vorbis, and DejaVu Sans cut to
# the characters the app's texts can hold (assets/fonts/DejaVuSansCut.ttf and -Bold.ttf). The
# desktop build lays it out beside the binary (its install takes it from there), the web build
# packs it into the page's data: both play and draw the same files.
#
#   tb_app_data(TARGET FOLDER)   an always-built TARGET that fills FOLDER/assets and
#                                FOLDER/content; sets TB_APP_SOUNDS, TB_APP_FONTS and
#                                TB_APP_FONT_NOTICE (the fonts' licence) in the caller to the
#                                files it makes, and TB_APP_DATA_DEPENDS to every file a
#                                change of the data shows in (for a step that packs the folder)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(TB_OGGENC oggenc REQUIRED)          # Debian: vorbis-tools
find_program(TB_PYFTSUBSET pyftsubset REQUIRED)  # Debian: fonttools
set(TB_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVu Sans is installed")

function(tb_app_data target folder)
  set(src ${CMAKE_CURRENT_SOURCE_DIR})

  # Sounds: each WAV becomes an Ogg Vorbis file of the same name. A folder filled before the
  # sounds were encoded still holds copied WAVs, which the app would pick over the Ogg files.
  file(GLOB stale ${folder}/assets/sounds/*.wav)
  if(stale)
    file(REMOVE ${stale})
  endif()
  file(GLOB wavs CONFIGURE_DEPENDS ${src}/assets/sounds/*.wav)
  set(oggs)
  foreach(wav ${wavs})
    get_filename_component(name ${wav} NAME_WE)
    set(ogg ${folder}/assets/sounds/${name}.ogg)
    add_custom_command(OUTPUT ${ogg}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/assets/sounds
      COMMAND ${TB_OGGENC} --quiet --quality=2 --output=${ogg} ${wav}
      DEPENDS ${wav} COMMENT "Encoding ${name}.ogg" VERBATIM)
    list(APPEND oggs ${ogg})
  endforeach()

  # Fonts: every character a text can show, from every file a text can come from. The list is
  # rewritten only when it changes, so an edit elsewhere in those files cuts no font again.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${src}/content/*.json ${src}/content/*.cpp
    ${src}/content/*.h ${src}/shell/*.cpp ${src}/shell/*.h ${src}/games/*.cpp ${src}/games/*.h
    ${src}/engine/*.cpp ${src}/engine/*.h ${src}/app/*.cpp ${src}/app/*.h)
  set(glyphs ${CMAKE_CURRENT_BINARY_DIR}/${target}_glyphs.txt)
  set(collector ${src}/tools/scripts/collect_glyphs.py)
  add_custom_command(OUTPUT ${glyphs}
    COMMAND ${Python3_EXECUTABLE} ${collector} ${glyphs} ${text_sources}
    DEPENDS ${text_sources} ${collector}
    COMMENT "Collecting the characters the app's texts use" VERBATIM)
  # Hinting is left out: it is most of each file, and the texts look the same without it at the
  # sizes the app draws. So is FFTM, a font tool's timestamp pyftsubset would only warn about.
  # The cuts have names of their own: they are not the files fonts-dejavu-core installs, and a
  # package holding files by those names would claim to duplicate them.
  file(REMOVE ${folder}/assets/fonts/DejaVuSans.ttf ${folder}/assets/fonts/DejaVuSans-Bold.ttf)
  set(fonts)
  foreach(pair DejaVuSans:DejaVuSansCut DejaVuSans-Bold:DejaVuSansCut-Bold)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 font)
    list(GET pair 1 cut)
    set(out ${folder}/assets/fonts/${cut}.ttf)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/assets/fonts
      COMMAND ${TB_PYFTSUBSET} ${TB_DEJAVU_DIR}/${font}.ttf --text-file=${glyphs}
              --output-file=${out} --layout-features=kern --no-hinting --desubroutinize
              --drop-tables+=FFTM
      DEPENDS ${glyphs} ${TB_DEJAVU_DIR}/${font}.ttf
      COMMENT "Cutting ${font}.ttf to the app's characters (${cut}.ttf)" VERBATIM)
    list(APPEND fonts ${out})
  endforeach()
  # The fonts' licence asks for its notice beside every copy of them.
  set(notice ${folder}/assets/fonts/COPYRIGHT)
  add_custom_command(OUTPUT ${notice}
    COMMAND ${CMAKE_COMMAND} -E copy ${src}/packaging/copyright ${notice}
    DEPENDS ${src}/packaging/copyright VERBATIM)

  add_custom_target(${target} ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${src}/assets/sprites ${folder}/assets/sprites
    # The folder's notes for whoever draws the sprites are no data of the app's.
    COMMAND ${CMAKE_COMMAND} -E rm -f ${folder}/assets/sprites/README.md
    COMMAND ${CMAKE_COMMAND} -DFROM=${src}/content -DTO=${folder}/content
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/copy_content_json.cmake
    DEPENDS ${oggs} ${fonts} ${notice}
    COMMENT "Gathering the app's data")
  file(GLOB_RECURSE copied CONFIGURE_DEPENDS ${src}/assets/sprites/* ${src}/content/*.json)
  set(TB_APP_SOUNDS ${oggs} PARENT_SCOPE)
  set(TB_APP_FONTS ${fonts} PARENT_SCOPE)
  set(TB_APP_FONT_NOTICE ${notice} PARENT_SCOPE)
  set(TB_APP_DATA_DEPENDS ${copied} ${oggs} ${fonts} ${notice} PARENT_SCOPE)
endfunction()
