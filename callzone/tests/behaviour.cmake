# Behaviour tests: the program in a headless PC, keys in, the screen, tones and files out.
lumenary_test(callzone_behaviour_tests
  area_code_lookup_tests.cpp
  callzone_fixture.cpp
  country_code_lookup_tests.cpp
  edit_field_tests.cpp
  help_tests.cpp
  long_table_text_tests.cpp
  main_loop_tests.cpp
  name_lookup_tests.cpp
  utilities_tests.cpp
  LIBS callzone_program pc_headless lumenary_screen_files)
target_compile_definitions(callzone_behaviour_tests PRIVATE CALLZONE_DATA_DIR="${CMAKE_SOURCE_DIR}/data/callzone")

# End to end: the executable in tmux.
# The tmux helper library is defined later, by tests/e2e; targets are resolved at generate time.
lumenary_test(callzone_e2e_tests callzone_e2e_test.cpp LIBS lumenary_e2e_tmux)
target_compile_definitions(callzone_e2e_tests PRIVATE CALLZONE_EXECUTABLE="$<TARGET_FILE:callzone>")
add_dependencies(callzone_e2e_tests callzone)
