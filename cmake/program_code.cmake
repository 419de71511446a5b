# Program code (the programs and the kit and shared units they build in) runs inside the PC and
# reaches the host only through it. Two things hold that boundary:
#   - program targets see only the program-facing headers, those platform/program_api/program_api.h
#     gathers (the DOS and BIOS call wrappers, vector hooks, the program and machine interfaces,
#     memory, code page 437 and what every PC shares), and the program folders themselves; any
#     other platform header is not found;
#   - the boundary test (tests/program_code) accepts a symbol a program library leaves undefined
#     only if the program API library (pc_program_api), the kit, the shared units or the
#     program's own libraries define it, or cmake/program_symbols.allow lists it (the standard
#     library's computing parts), and refuses instructions that reach the host.

# The include root of program code: links to the program folders and to the program-facing
# platform headers, and nothing else.
set(LUMENARY_PROGRAM_FOLDERS callzone quickjot kit shared issue installer viewer)
# The program-facing headers are those program_api.h gathers, and that header itself.
set(LUMENARY_PROGRAM_API_HEADER platform/program_api/program_api.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${LUMENARY_PROGRAM_API_HEADER})
file(STRINGS ${CMAKE_SOURCE_DIR}/${LUMENARY_PROGRAM_API_HEADER} LUMENARY_PROGRAM_HEADERS REGEX "^#include \"")
list(TRANSFORM LUMENARY_PROGRAM_HEADERS REPLACE "^#include \"([^\"]+)\".*" "\\1")
list(APPEND LUMENARY_PROGRAM_HEADERS ${LUMENARY_PROGRAM_API_HEADER})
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
# boundary test checks every such library, taking the libraries of one folder as one program.
function(lumenary_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC pc_program_api ${ARG_LIBS})
  lumenary_program_code(${name})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY LUMENARY_PROGRAMS ${name})
  set_property(GLOBAL APPEND PROPERTY LUMENARY_PROGRAM_GROUPS ${folder})
  set_property(GLOBAL APPEND PROPERTY LUMENARY_PROGRAMS_IN_${folder} ${name})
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
