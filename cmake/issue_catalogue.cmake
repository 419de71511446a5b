# lumenary_issue_catalogue(<output MENU.EXE> <manifest> [FILES <folder>...] [DEPENDS <file or target>...])
#
# Writes the issue shell's program file with the issue catalogue appended, from a readable manifest
# (format in issue/README.md), at build time. Sizes the manifest leaves out are those of the files
# in the FILES folders; list what makes those files under DEPENDS. Add the output to a target
# (add_custom_target(... DEPENDS <output>)) so that it is built.
function(lumenary_issue_catalogue output manifest)
  cmake_parse_arguments(ARG "" "" "FILES;DEPENDS" ${ARGN})
  get_filename_component(manifest_path ${manifest} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(folders)
  foreach(folder ${ARG_FILES})
    list(APPEND folders --files ${folder})
  endforeach()
  get_filename_component(output_folder ${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_folder}
    COMMAND catalogue_tool ${manifest_path} ${output} ${folders}
    DEPENDS catalogue_tool ${manifest_path} ${ARG_DEPENDS}
    COMMENT "Writing the issue catalogue into ${output}")
endfunction()
