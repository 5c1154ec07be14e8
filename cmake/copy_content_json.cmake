# cmake -DFROM=DIR -DTO=DIR -P copy_content_json.cmake: copies the JSON files under FROM into TO,
# keeping their folders. The content folder holds the template builders' C++ beside its JSON;
# only the JSON is data the app reads.
file(COPY "${FROM}/" DESTINATION "${TO}" FILES_MATCHING PATTERN "*.json")
