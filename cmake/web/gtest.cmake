# GoogleTest for the browser build's unit suites: compiled from the sources
# Debian's libgtest-dev ships, and each suite run under Node with the real
# file system (NODERAWFS), so the tests read content and write temporary
# folders as on the desktop.
set(ALTAR_NODE_TEST_DIRS platform/storage game/scenes)
set(gtest_src /usr/src/googletest)
if(NOT EXISTS ${gtest_src}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources missing at ${gtest_src} (install libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${gtest_src} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t gtest gmock gtest_main)
  if(NOT TARGET GTest::${t})
    add_library(GTest::${t} ALIAS ${t})
  endif()
endforeach()

find_program(ALTAR_NODE node REQUIRED)
function(altar_node_test name)
  target_link_options(${name} PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  add_test(NAME ${name} COMMAND ${ALTAR_NODE} --no-experimental-fetch $<TARGET_FILE:${name}>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "ALTAR_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS node)
endfunction()
