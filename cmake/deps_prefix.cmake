# Runs one of the scripts that build the app's libraries from Debian's sources into a cache
# (tools/scripts/native_deps.sh, tools/web/build_deps.sh) and sets `out` to the prefix it prints
# on its last line; empty when the script fails (its messages are above), so the caller decides
# whether that stops the configure.
function(tb_deps_prefix script out)
  execute_process(COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${script}
    OUTPUT_VARIABLE printed RESULT_VARIABLE rc)
  set(prefix "")
  if(rc EQUAL 0)
    string(STRIP "${printed}" printed)
    string(REGEX REPLACE ".*\n" "" prefix "${printed}")
  endif()
  set(${out} "${prefix}" PARENT_SCOPE)
endfunction()
