# Shared helpers for the project's targets.

# Sources of a folder tree, picked up as files are added.
function(solmek_glob_sources out_var dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
    "${dir}/*.cpp" "${dir}/*.h")
  set(${out_var} ${_files} PARENT_SCOPE)
endfunction()

# One QtTest executable per area: solmek_add_test(NAME name SOURCES ... [LIBS ...] [GUI | KIT])
# KIT links the kit library alone (no shell, no features), so the kit is shown to stand by itself.
function(solmek_add_test)
  cmake_parse_arguments(T "GUI;KIT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_KIT)
    target_link_libraries(${T_NAME} PRIVATE solmek_kit solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_kit)
  elseif(T_GUI)
    target_link_libraries(${T_NAME} PRIVATE solmek_ui solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_kit)
  else()
    target_link_libraries(${T_NAME} PRIVATE solmek_core solmek_test_support Qt6::Test ${T_LIBS})
    target_precompile_headers(${T_NAME} REUSE_FROM solmek_core)
  endif()
  # Each test process gets its own home, session bus and keyring, so tests run in parallel
  # without sharing credentials or preferences.
  add_test(NAME ${T_NAME} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-test-session $<TARGET_FILE:${T_NAME}>)
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
    TIMEOUT 300)
endfunction()
