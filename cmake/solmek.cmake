# Shared helpers for the project's targets.

# Sources of a folder tree, picked up as files are added.
function(solmek_glob_sources out_var dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
    "${dir}/*.cpp" "${dir}/*.h")
  set(${out_var} ${_files} PARENT_SCOPE)
endfunction()

# The shared form of a static layer, named <layer>_shared: the layer's objects (and the objects of
# the resources added to it) linked once more as a shared library. LIBS are what its users link
# with it: the shared layers below it and the outside libraries the layer's headers need. Without
# SOLMEK_SHARED_LAYERS it is the static layer itself.
#   solmek_shared_layer(layer [LIBS ...] [PRIVATE_LIBS ...])
function(solmek_shared_layer layer)
  cmake_parse_arguments(L "" "" "LIBS;PRIVATE_LIBS" ${ARGN})
  if(NOT SOLMEK_SHARED_LAYERS)
    add_library(${layer}_shared INTERFACE)
    target_link_libraries(${layer}_shared INTERFACE ${layer})
    return()
  endif()
  set(_objects "$<TARGET_OBJECTS:${layer}>")
  set(_i 1)
  while(TARGET ${layer}_resources_${_i})
    list(APPEND _objects "$<TARGET_OBJECTS:${layer}_resources_${_i}>")
    math(EXPR _i "${_i} + 1")
  endwhile()
  add_library(${layer}_shared SHARED ${_objects})
  target_include_directories(${layer}_shared PUBLIC "$<TARGET_PROPERTY:${layer},INTERFACE_INCLUDE_DIRECTORIES>")
  target_link_libraries(${layer}_shared PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  set_target_properties(${layer}_shared PROPERTIES LINKER_LANGUAGE CXX)
  # An unresolved name fails the link of the layer, not of the first program that uses it.
  target_link_options(${layer}_shared PRIVATE -Wl,--no-undefined)
endfunction()

# One QtTest executable per area: solmek_add_test(NAME name SOURCES ... [LIBS ...] [GUI | KIT])
# KIT links the kit library alone (no shell, no features), so the kit is shown to stand by itself.
function(solmek_add_test)
  cmake_parse_arguments(T "GUI;KIT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_KIT)
    target_link_libraries(${T_NAME} PRIVATE solmek_kit_shared solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_kit)
  elseif(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE solmek_ui_shared solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_kit)
  else()
    target_link_libraries(${T_NAME} PRIVATE solmek_core_shared solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_core)
  endif()
  # Each test process gets its own home, session bus and keyring, so tests run in parallel
  # without sharing credentials or preferences.
  add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-test-session $<TARGET_FILE:${T_NAME}>)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 300)
endfunction()
