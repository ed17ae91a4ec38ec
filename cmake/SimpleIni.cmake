# SimpleIni as the target stylarix_simpleini, narrow characters only (SI_NO_CONVERSION).
# Linux: Debian's package through pkg-config. Windows: the header alone, with its member
# definitions (Debian keeps them behind SI_IMPLEMENTATION) compiled in one translation unit.
if(TARGET stylarix_simpleini)
  return()
endif()
if(WIN32)
  include(HostHeader)
  stylarix_find_header(SIMPLEINI_INCLUDE_DIR SimpleIni.h simpleini libsimpleini-dev)
  add_library(stylarix_simpleini STATIC "${CMAKE_CURRENT_LIST_DIR}/simple_ini.cpp")
  target_include_directories(stylarix_simpleini PUBLIC "${SIMPLEINI_INCLUDE_DIR}")
  target_compile_definitions(stylarix_simpleini PUBLIC SI_NO_CONVERSION)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SIMPLEINI REQUIRED IMPORTED_TARGET simpleini)
  add_library(stylarix_simpleini INTERFACE)
  target_link_libraries(stylarix_simpleini INTERFACE PkgConfig::SIMPLEINI)
  target_compile_definitions(stylarix_simpleini INTERFACE SI_NO_CONVERSION)
endif()
