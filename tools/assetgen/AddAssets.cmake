# ardek_add_assets(NAME n SOURCE_DIR dir OUTPUT_DIR dir [RESOURCE_DIR dir] [OUTPUTS paths...])
# Runs assetgen at build time on SOURCE_DIR/assets.txt. "file" entries land under OUTPUT_DIR (a game's
# working folder), "resource" entries under RESOURCE_DIR (default ${CMAKE_BINARY_DIR}/assets/<n>), for
# ardek_add_game(RESOURCES ...). Makes the target <n>_assets and sets, in the caller's scope,
# <n>_ASSETS_TARGET and <n>_ASSET_RESOURCE_DIR. OUTPUTS, when given, must all be in the manifest.
# A second call for the same name only sets the variables again.
function(ardek_add_assets)
  cmake_parse_arguments(A "" "NAME;SOURCE_DIR;OUTPUT_DIR;RESOURCE_DIR" "OUTPUTS" ${ARGN})
  foreach(required NAME SOURCE_DIR OUTPUT_DIR)
    if(NOT A_${required})
      message(FATAL_ERROR "ardek_add_assets: ${required} is required")
    endif()
  endforeach()
  if(NOT A_RESOURCE_DIR)
    set(A_RESOURCE_DIR ${CMAKE_BINARY_DIR}/assets/${A_NAME})
  endif()
  set(target ${A_NAME}_assets)
  set(${A_NAME}_ASSETS_TARGET ${target} PARENT_SCOPE)
  set(${A_NAME}_ASSET_RESOURCE_DIR ${A_RESOURCE_DIR} PARENT_SCOPE)
  if(TARGET ${target})
    return()
  endif()

  set(manifest ${A_SOURCE_DIR}/assets.txt)
  if(NOT EXISTS ${manifest})
    message(FATAL_ERROR "ardek_add_assets: ${manifest} is missing")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} lines)
  set(outputs "")
  set(listed "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line MATCHES "^(file|resource)[ \t]+([^ \t]+)[ \t]+([^ \t]+)$")
      if(CMAKE_MATCH_1 STREQUAL "file")
        list(APPEND outputs ${A_OUTPUT_DIR}/${CMAKE_MATCH_2})
        list(APPEND listed ${CMAKE_MATCH_2})
      else()
        list(APPEND outputs ${A_RESOURCE_DIR}/${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  foreach(o IN LISTS A_OUTPUTS)
    if(NOT o IN_LIST listed AND NOT ${A_OUTPUT_DIR}/${o} IN_LIST outputs AND NOT o IN_LIST outputs)
      message(FATAL_ERROR "ardek_add_assets: ${o} is not made by ${manifest}")
    endif()
  endforeach()
  # Every file of the source folder counts: sources include one another.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${A_SOURCE_DIR}/*)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND assetgen ${A_SOURCE_DIR} ${A_OUTPUT_DIR} ${A_RESOURCE_DIR}
    DEPENDS assetgen ${sources}
    COMMENT "Making the assets of ${A_NAME}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
