# stylarix_find_header(VAR HEADER FOLDER): sets the cache variable VAR to the folder holding
# HEADER. A cross build without its own copy takes the build machine's (a header-only library
# holds no platform code), copied alone into FOLDER of the build tree so that no other host
# header can shadow a Windows one. Stops with a message naming the package when it is missing.
function(stylarix_find_header var header folder package)
  find_path(${var} ${header})
  if(NOT ${var} AND CMAKE_CROSSCOMPILING)
    find_file(${var}_HOST ${header} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(${var}_HOST)
      file(COPY "${${var}_HOST}" DESTINATION "${CMAKE_BINARY_DIR}/${folder}")
      set(${var} "${CMAKE_BINARY_DIR}/${folder}" CACHE PATH "" FORCE)
    endif()
  endif()
  if(NOT ${var})
    message(FATAL_ERROR "${header} not found: install ${package} (scripts/install-deps) or set ${var}")
  endif()
endfunction()
