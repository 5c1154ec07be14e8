# cmake -DFROM=DIR -DTO=DIR -P copy_content_json.cmake: copies the JSON files under FROM into TO,
# keeping their folders. The content folder holds the template builders' C++ beside its JSON;
# only the JSON is data the app reads. A JSON file in TO that FROM no longer has (a level renamed
# or removed) goes too: the app reads whole folders, so a stale copy would still be played.
file(COPY "${FROM}/" DESTINATION "${TO}" FILES_MATCHING PATTERN "*.json")
file(GLOB_RECURSE copied RELATIVE "${TO}" "${TO}/*.json")
foreach(f ${copied})
  if(NOT EXISTS "${FROM}/${f}")
    file(REMOVE "${TO}/${f}")
  endif()
endforeach()
