# The end-to-end tests run the program's main routine with its own resources.
if(COMMAND pelk_add_resources)
  pelk_add_resources(test_shell ${PELK_SHELL_RESOURCES})
endif()
target_compile_definitions(test_shell PRIVATE PELK_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
target_compile_definitions(test_shell PRIVATE
  PELK_HELP_DOCUMENT="${CMAKE_SOURCE_DIR}/src/shell/help/pelk-gm.html")
# Sibling binary files made to order for the import journeys.
target_sources(test_shell PRIVATE ${CMAKE_SOURCE_DIR}/tests/files/zaf_fixtures.cpp)
target_include_directories(test_shell PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
# The explorer's program uses the same resources and fixtures.
include(${CMAKE_SOURCE_DIR}/tests/explorer/tests.cmake)

# The program itself run to its end with the leak checker on, played under a
# virtual X server: text copied from a field must not outlive the program.
add_test(NAME shell.copy_then_exit
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/copy_then_exit_test.sh $<TARGET_FILE:pelk-gm>
                 ${CMAKE_SOURCE_DIR}/examples)
set_tests_properties(shell.copy_then_exit PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
# The journeys judge "inside" and legality by the tests' own judge.
include(${CMAKE_SOURCE_DIR}/cmake/legal_oracle.cmake)
pelk_use_legal_oracle(test_shell)
