# Program code (the four programs and anything that runs inside the PC) must reach the host only
# through the PC. lumenary_program_code(target) force-includes a header that turns host calls into
# compile errors in that target's own sources.
function(lumenary_program_code target)
  target_compile_options(${target} PRIVATE
    -include ${CMAKE_SOURCE_DIR}/cmake/forbidden_host_calls.h)
endfunction()

# lumenary_test(name sources... LIBS libs...) builds one GoogleTest executable and registers its tests.
function(lumenary_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
