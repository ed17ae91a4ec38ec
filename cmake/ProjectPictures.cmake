# The program's pictures: every drawing in resources/icons rendered to PNG at 1x, 1.5x and 2x
# at build time (the Windows Qt has no SVG module), compiled into TARGET under ":/icons/".
# The renderer runs on the build machine: in a cross build it is built as a host project.
function(stylarix_add_pictures target)
  file(GLOB drawings CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/icons/*.svg")
  set(tool_source "${PROJECT_SOURCE_DIR}/tools/render_icons")
  if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(tool_build "${CMAKE_BINARY_DIR}/host-tools/render_icons")
    set(renderer "${tool_build}/render_icons")
    # Only the build type is passed on: the host build must not see the cross toolchain.
    ExternalProject_Add(render_icons_host
      SOURCE_DIR "${tool_source}"
      BINARY_DIR "${tool_build}"
      CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND ""
      BUILD_BYPRODUCTS "${renderer}"
      BUILD_ALWAYS OFF)
    set(renderer_target render_icons_host)
  else()
    if(NOT TARGET render_icons)
      add_subdirectory("${tool_source}" "${CMAKE_BINARY_DIR}/tools/render_icons")
    endif()
    set(renderer "$<TARGET_FILE:render_icons>")
    set(renderer_target render_icons)
  endif()

  set(out "${CMAKE_CURRENT_BINARY_DIR}/icons")
  set(pictures)
  foreach(drawing IN LISTS drawings)
    get_filename_component(name "${drawing}" NAME_WE)
    list(APPEND pictures "${out}/${name}.png" "${out}/${name}@1.5x.png" "${out}/${name}@2x.png")
  endforeach()
  add_custom_command(OUTPUT ${pictures}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${out}"
    COMMAND "${renderer}" "${out}" ${drawings}
    DEPENDS ${drawings} ${renderer_target}
    COMMENT "Rendering the program's pictures"
    VERBATIM)
  qt_add_resources(${target} "pictures" PREFIX "/icons" BASE "${out}" FILES ${pictures})
  qt_add_resources(${target} "program_picture" PREFIX "/" BASE "${PROJECT_SOURCE_DIR}/resources"
    FILES "${PROJECT_SOURCE_DIR}/resources/stylarix.png")
endfunction()
