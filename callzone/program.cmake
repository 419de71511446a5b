# The program inside the PC.
lumenary_program(callzone_program SOURCES
  area_code_lookup.cpp
  area_notes.cpp
  callzone_program.cpp
  clock_line.cpp
  console.cpp
  country_code_lookup.cpp
  date_time_change.cpp
  dos_shell.cpp
  edit_field.cpp
  failing_critical_errors.cpp
  help_menu.cpp
  help_topics.cpp
  keyboard.cpp
  loader.cpp
  main_loop.cpp
  name_lookups.cpp
  pick_list.cpp
  screens.cpp
  sound.cpp
  text_pager.cpp
  utilities_menu.cpp
  zone_change.cpp)
target_link_libraries(callzone_program PUBLIC callzone_logic kit pc_dos pc_bios pc_machine)

# The executable: a few lines over the launcher.
add_executable(callzone main.cpp)
target_link_libraries(callzone PRIVATE callzone_program pc_launcher)
