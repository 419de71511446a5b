# The notepad inside the PC: screen primitives, editor, dialogs, the resident kernel.
lumenary_program(quickjot_program SOURCES
  help_screen.cpp
  keyboard_and_speaker.cpp
  line_editor.cpp
  list_dialog.cpp
  note_editor.cpp
  note_files.cpp
  popup.cpp
  printing.cpp
  quickjot_program.cpp
  resident_kernel.cpp
  save_dialog.cpp
  screen.cpp
  unload_dialog.cpp)
target_link_libraries(quickjot_program PUBLIC quickjot_logic kit pc_dos pc_bios pc_machine)

add_executable(quickjot main.cpp)
target_link_libraries(quickjot PRIVATE quickjot_program pc_launcher)
