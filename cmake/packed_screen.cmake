# lumenary_packed_screen(<target> <source.txt> <namespace::kName>)
#
# Packs a readable 80 x 25 screen source (see shared/README.md) at build time into a generated
# header and source that define `const shared::PackedScreen kName` in that namespace, and builds
# the source into <target>. The header is <folder of the calling CMakeLists>/<source stem>.h
# relative to the build tree, e.g. viewer/reader_picture.h for viewer/reader_picture.txt.
function(lumenary_packed_screen target source name)
  get_filename_component(source_path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(stem ${source} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem})
  add_custom_command(
    OUTPUT ${output}.h ${output}.cpp
    COMMAND screen_packer ${source_path} ${name} ${output}
    DEPENDS screen_packer ${source_path}
    COMMENT "Packing the screen ${source}")
  target_sources(${target} PRIVATE ${output}.cpp ${output}.h)
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR})
endfunction()
