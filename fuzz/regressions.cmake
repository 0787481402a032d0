# The inputs a fuzz target once failed on (fuzz/regressions/<target>/, the
# target's name as in fuzz/targets.txt) are played through the target by a
# test of their own, fuzz.<target>, with the sanitizers of the build.
file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/targets.txt _pelk_fuzz_lines REGEX "^[a-z]")
foreach(_line IN LISTS _pelk_fuzz_lines)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _fuzzer)
  set(_inputs ${CMAKE_SOURCE_DIR}/fuzz/regressions/${_name})
  if(IS_DIRECTORY ${_inputs})
    add_executable(fuzz_replay_${_name} ${CMAKE_SOURCE_DIR}/fuzz/${_fuzzer}.cpp
                                        ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(fuzz_replay_${_name} PRIVATE pelk_views)
    target_include_directories(fuzz_replay_${_name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
    add_test(NAME fuzz.${_name} COMMAND fuzz_replay_${_name} ${_inputs})
    set_tests_properties(fuzz.${_name} PROPERTIES TIMEOUT 300
        ENVIRONMENT "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=allocator_may_return_null=0:max_allocation_size_mb=512")
  endif()
endforeach()
