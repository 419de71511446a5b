lumenary_test(quickjot_behaviour_tests
  quickjot_fixture.cpp
  popup_tests.cpp
  editor_tests.cpp
  note_file_tests.cpp
  residency_tests.cpp
  shell_residency_tests.cpp
  critical_error_tests.cpp
  power_off_tests.cpp
  LIBS quickjot_program pc_headless pc_command lumenary_screen_files)

# The tmux session helper of the end-to-end tests is built in here: those tests come later in the tree.
lumenary_test(quickjot_e2e_tests quickjot_e2e_test.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/tmux_session.cpp)
add_dependencies(quickjot_e2e_tests quickjot)
