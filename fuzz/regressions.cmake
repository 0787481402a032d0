# Every fuzz target of fuzz/targets.txt is played without libFuzzer, with the
# sanitizers of the build, by two tests:
# - fuzz.<target>.seeds plays the target's own seeds (made by its seed maker,
#   or the files it copies), so a harness that no longer fits its reader
#   fails here and not only when someone fuzzes;
# - fuzz.<target> plays the inputs it once failed on (fuzz/regressions/<target>/,
#   where there are any).
set(_pelk_fuzz_env
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=allocator_may_return_null=0:max_allocation_size_mb=512")
file(STRINGS ${CMAKE_SOURCE_DIR}/fuzz/targets.txt _pelk_fuzz_lines REGEX "^[a-z]")
foreach(_line IN LISTS _pelk_fuzz_lines)
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_line}")
  list(GET _fields 0 _name)
  list(GET _fields 1 _fuzzer)
  list(GET _fields 2 _seeds)
  set(_replay fuzz_replay_${_name})
  add_executable(${_replay} ${CMAKE_SOURCE_DIR}/fuzz/${_fuzzer}.cpp
                            ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  target_link_libraries(${_replay} PRIVATE pelk_views)
  target_include_directories(${_replay} PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)

  if(_seeds MATCHES "^make:")
    string(REPLACE ":" ";" _parts "${_seeds}")
    list(GET _parts 1 _maker)
    set(_maker_sources ${CMAKE_SOURCE_DIR}/fuzz/${_maker}.cpp)
    list(LENGTH _parts _count)
    if(_count GREATER 2)
      list(GET _parts 2 _fixture)
      list(APPEND _maker_sources ${CMAKE_SOURCE_DIR}/tests/files/${_fixture})
    endif()
    add_executable(fuzz_seeds_${_name} ${_maker_sources})
    target_link_libraries(fuzz_seeds_${_name} PRIVATE pelk_views)
    target_include_directories(fuzz_seeds_${_name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/files)
    set(_corpus ${CMAKE_BINARY_DIR}/fuzz-seeds/${_name})
    add_test(NAME fuzz.${_name}.seeds
             COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && \"$2\" \"$1\" && \"$3\" \"$1\""
                     seeds ${_corpus} $<TARGET_FILE:fuzz_seeds_${_name}> $<TARGET_FILE:${_replay}>)
  elseif(_seeds MATCHES "^copy:")
    string(SUBSTRING "${_seeds}" 5 -1 _glob)
    file(GLOB _seed_files ${CMAKE_SOURCE_DIR}/${_glob})
    add_test(NAME fuzz.${_name}.seeds COMMAND ${_replay} ${_seed_files})
  endif()
  if(TEST fuzz.${_name}.seeds)
    set_tests_properties(fuzz.${_name}.seeds PROPERTIES TIMEOUT 300 ENVIRONMENT "${_pelk_fuzz_env}")
  endif()

  set(_inputs ${CMAKE_SOURCE_DIR}/fuzz/regressions/${_name})
  if(IS_DIRECTORY ${_inputs})
    add_test(NAME fuzz.${_name} COMMAND ${_replay} ${_inputs})
    set_tests_properties(fuzz.${_name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${_pelk_fuzz_env}")
  endif()
endforeach()
