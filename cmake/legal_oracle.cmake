# The tests' independent judge of a model's legality, on Boost.Geometry
# (header only): the tests use it, the program never does.
find_package(Boost 1.71 REQUIRED)
function(pelk_use_legal_oracle target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/legal_oracle.cpp)
  target_link_libraries(${target} PRIVATE Boost::headers)
  # The library's templates unoptimised would make every explorer step slow.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/legal_oracle.cpp
                              TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -O2
                              # Boost 1.74's geometry includes a header it has since moved.
                              COMPILE_DEFINITIONS BOOST_ALLOW_DEPRECATED_HEADERS)
endfunction()
