# pugixml as the target stylarix_pugixml. Where the source of Debian's pugixml is in the cache
# (scripts/pugixml-source, run by scripts/install-deps), it is compiled with the program, header
# only: the calls that reading, placing values and writing make into it, millions for a large
# preference file, are then inlined; the cross build for Windows takes the same source from the
# build machine's cache. Otherwise the installed static library.
# -DSTYLARIX_PUGIXML_SOURCE=DIR names the folder by hand; an empty value picks the library.
if(TARGET stylarix_pugixml)
  return()
endif()
find_package(pugixml REQUIRED)
add_library(stylarix_pugixml INTERFACE)

set(_pugixml_source "")
if(DEFINED STYLARIX_PUGIXML_SOURCE)
  set(_pugixml_source "${STYLARIX_PUGIXML_SOURCE}")
elseif(NOT WIN32 OR CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-query -W "-f=\${source:Version}" libpugixml-dev
                  OUTPUT_VARIABLE _pugixml_version RESULT_VARIABLE _pugixml_found ERROR_QUIET)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(_cache "$ENV{HOME}/.cache")
  endif()
  if(_pugixml_found EQUAL 0 AND EXISTS "${_cache}/stylarix/pugixml-${_pugixml_version}/.complete")
    set(_pugixml_source "${_cache}/stylarix/pugixml-${_pugixml_version}")
  endif()
endif()

if(_pugixml_source AND EXISTS "${_pugixml_source}/pugixml.cpp")
  message(STATUS "pugixml: compiled with the program, from ${_pugixml_source}")
  target_include_directories(stylarix_pugixml SYSTEM BEFORE INTERFACE "${_pugixml_source}")
  target_compile_definitions(stylarix_pugixml INTERFACE PUGIXML_HEADER_ONLY)
elseif(TARGET pugixml::static)
  message(STATUS "pugixml: the installed static library (scripts/pugixml-source fetches the faster way)")
  target_link_libraries(stylarix_pugixml INTERFACE pugixml::static)
else()
  target_link_libraries(stylarix_pugixml INTERFACE pugixml::pugixml)
endif()
