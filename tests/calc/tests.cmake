include(${CMAKE_SOURCE_DIR}/cmake/legal_oracle.cmake)
pelk_use_legal_oracle(test_calc)
