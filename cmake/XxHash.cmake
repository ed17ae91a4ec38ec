# xxHash as the target stylarix_xxhash, header only (XXH_INLINE_ALL): the file stamps hash a
# file while it is read or written, piece by piece, at memory speed. Debian's libxxhash-dev.
if(TARGET stylarix_xxhash)
  return()
endif()
include(HostHeader)
stylarix_find_header(XXHASH_INCLUDE_DIR xxhash.h xxhash libxxhash-dev)
add_library(stylarix_xxhash INTERFACE)
target_include_directories(stylarix_xxhash INTERFACE "${XXHASH_INCLUDE_DIR}")
target_compile_definitions(stylarix_xxhash INTERFACE XXH_INLINE_ALL)
