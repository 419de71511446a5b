# Program code (the programs and the kit and shared units they build in) runs inside the PC and
# reaches the host only through it. Two things hold that boundary:
#   - program targets see only the program-facing headers: the DOS and BIOS call wrappers, far
#     pointers, registers, memory, the machine as a program sees it, what every PC shares
#     (platform/knowledge) and the program folders themselves; any other platform header is not
#     found;
#   - the boundary test (tests/program_code) checks every symbol program objects leave undefined
#     against cmake/program_symbols.allow, so a host call through any header fails it.

# The include root of program code: links to the program folders and to the program-facing
# platform headers, and nothing else.
set(LUMENARY_PROGRAM_FOLDERS callzone quickjot kit shared issue installer viewer)
set(LUMENARY_PROGRAM_HEADERS
  platform/bios/bios_calls.h
  platform/bios/bios_data_area.h
  platform/dos/console_key.h
  platform/dos/dos_calls.h
  platform/dos/program.h
  platform/dos/vector_hook.h
  platform/knowledge/civil_date.h
  platform/knowledge/code_page_437.h
  platform/knowledge/code_page_437_capitals.h
  platform/knowledge/dos_layouts.h
  platform/knowledge/ports.h
  platform/knowledge/video_memory.h
  platform/machine/display.h
  platform/machine/far_ptr.h
  platform/machine/memory.h
  platform/machine/program_machine.h
  platform/machine/registers.h)
set(LUMENARY_PROGRAM_INCLUDE ${CMAKE_BINARY_DIR}/program_include)
file(REMOVE_RECURSE ${LUMENARY_PROGRAM_INCLUDE})
file(MAKE_DIRECTORY ${LUMENARY_PROGRAM_INCLUDE})
foreach(folder ${LUMENARY_PROGRAM_FOLDERS})
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
    message(FATAL_ERROR "program folder ${folder} does not exist")
  endif()
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${LUMENARY_PROGRAM_INCLUDE}/${folder} SYMBOLIC)
endforeach()
foreach(header ${LUMENARY_PROGRAM_HEADERS})
  get_filename_component(folder ${LUMENARY_PROGRAM_INCLUDE}/${header} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${LUMENARY_PROGRAM_INCLUDE}/${header} SYMBOLIC)
endforeach()

# Makes a target's own sources program code: they see the program include root only.
function(lumenary_program_code target)
  # The build tree holds what is generated at build time (packed screens, as "viewer/name.h").
  set_property(TARGET ${target} PROPERTY INCLUDE_DIRECTORIES ${LUMENARY_PROGRAM_INCLUDE} ${CMAKE_BINARY_DIR})
endfunction()

# lumenary_program(name SOURCES... [LIBS libs...]) builds one library of program code; the
# boundary test checks the undefined symbols of every such library.
function(lumenary_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  lumenary_program_code(${name})
  set_property(GLOBAL APPEND PROPERTY LUMENARY_PROGRAMS ${name})
endfunction()

# lumenary_test(name sources... LIBS libs... [TIMEOUT seconds]) builds one GoogleTest executable
# and registers its tests (each may take 120 seconds unless TIMEOUT says more). Each test runs with a temporary HOME and XDG folders of its own (tests/support/own_home.cpp).
function(lumenary_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT TARGET lumenary_own_home)
    add_library(lumenary_own_home OBJECT ${PROJECT_SOURCE_DIR}/tests/support/own_home.cpp)
    target_link_libraries(lumenary_own_home PRIVATE GTest::gtest)
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS} $<TARGET_OBJECTS:lumenary_own_home>)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
endfunction()
