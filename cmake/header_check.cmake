# Header self-containment: one translation unit per header of a source tree that includes only
# that header (twice, so a missing include guard shows too) by the path its users write, compiled
# without the precompiled header against the include paths and libraries of the header's layer.
# A header that leans on what its includers or the precompiled header happen to bring fails here.
#
#   solmek_add_header_check(NAME check_name LAYER library DIR source_dir [ONLY regex] [EXCLUDE regex ...])
function(solmek_add_header_check)
  cmake_parse_arguments(H "" "NAME;LAYER;DIR;ONLY" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE _headers RELATIVE "${H_DIR}" CONFIGURE_DEPENDS "${H_DIR}/*.h")
  if(H_ONLY)
    list(FILTER _headers INCLUDE REGEX "${H_ONLY}")
  endif()
  foreach(_regex IN LISTS H_EXCLUDE)
    list(FILTER _headers EXCLUDE REGEX "${_regex}")
  endforeach()
  set(_sources "")
  foreach(_header IN LISTS _headers)
    set(_source "${CMAKE_BINARY_DIR}/header_check/${H_NAME}/${_header}.cpp")
    # Rewritten only when the text changes, so a configure does not rebuild the check.
    file(CONFIGURE OUTPUT "${_source}"
      CONTENT "#include \"${_header}\"\n#include \"${_header}\"\n" @ONLY)
    list(APPEND _sources "${_source}")
  endforeach()
  add_library(${H_NAME} OBJECT ${_sources})
  target_include_directories(${H_NAME} PRIVATE "${H_DIR}")
  target_link_libraries(${H_NAME} PRIVATE ${H_LAYER})
  set_target_properties(${H_NAME} PROPERTIES AUTOMOC OFF AUTORCC OFF DISABLE_PRECOMPILE_HEADERS ON)
  # Only whether it compiles matters: no optimiser, no debug information.
  if(NOT MSVC)
    target_compile_options(${H_NAME} PRIVATE -O0 -g0)
  endif()
endfunction()
