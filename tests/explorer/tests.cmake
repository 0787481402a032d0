# The explorer: random journeys through the whole program, a test program of
# its own, since each journey runs in a child process forked from a parent
# that never runs the program itself.
file(GLOB explorer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/explorer/*.cpp)
add_executable(test_explorer ${explorer_sources} ${CMAKE_SOURCE_DIR}/tests/files/zaf_fixtures.cpp)
target_link_libraries(test_explorer PRIVATE pelk_shell GTest::gtest GTest::gmock GTest::gtest_main)
target_include_directories(test_explorer PRIVATE ${CMAKE_SOURCE_DIR}/tests
                           ${CMAKE_SOURCE_DIR}/tests/files ${CMAKE_SOURCE_DIR}/tests/explorer)
target_compile_definitions(test_explorer PRIVATE
    PELK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PELK_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PELK_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
if(PELK_SANITIZE)
  target_compile_options(test_explorer PRIVATE -O0)
endif()
pelk_add_resources(test_explorer ${PELK_SHELL_RESOURCES})
gtest_discover_tests(test_explorer DISCOVERY_TIMEOUT 300 PROPERTIES TIMEOUT 900 LABELS each)
# The fixed seeds, the replays of past faults in three shards and the
# planted cases of the checks each run as a test of their own, so that they
# run beside each other rather than one after another.
add_test(NAME explorer.fixed_seeds COMMAND test_explorer --gtest_brief=1
         --gtest_filter=ExplorerTest.FixedSeedsKeepEveryInvariant)
set(explorer_replays ExplorerTest.ShrunkJourneysOfPastFaultsPass)
set(explorer_replay_shards 3)
math(EXPR explorer_last_shard "${explorer_replay_shards} - 1")
foreach(k RANGE ${explorer_last_shard})
  add_test(NAME explorer.replays${k} COMMAND test_explorer --gtest_brief=1 --gtest_filter=${explorer_replays})
  set_tests_properties(explorer.replays${k} PROPERTIES ENVIRONMENT "PELK_REPLAY_SHARD=${k}/${explorer_replay_shards}"
                       TIMEOUT 1800 LABELS shard)
endforeach()
add_test(NAME explorer.planted COMMAND test_explorer --gtest_brief=1
         --gtest_filter=-ExplorerTest.FixedSeedsKeepEveryInvariant:${explorer_replays})
set_tests_properties(explorer.fixed_seeds explorer.planted PROPERTIES TIMEOUT 1800 LABELS shard)
include(${CMAKE_SOURCE_DIR}/cmake/legal_oracle.cmake)
pelk_use_legal_oracle(test_explorer)
