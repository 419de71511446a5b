# What `cmake --install BUILD --prefix P` puts into P, and the Debian package `cpack -G DEB` makes
# of it. Everything is found relative to the executables (P/bin/../share/lumenary), so a prefix
# can be moved or packaged as it is.
#
#   P/bin/lumenary             the whole issue
#   P/bin/lumenary-callzone    the lookup, the notepad and the reader on their own, under names no
#   P/bin/lumenary-quickjot    other package has (the build keeps build/bin/callzone, ... for
#   P/bin/lumenary-viewer      development)
#   P/bin/lumenary-make-issue  an issue's disks from a folder (doc/making-an-issue.md)
#   P/share/lumenary/          issue/ (the demo issue's disks), callzone/ (its shipped tables),
#                              system/ (the system drive's program files)

install(TARGETS lumenary lumenary_make_issue RUNTIME DESTINATION bin)
foreach(program callzone quickjot viewer)
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION bin RENAME lumenary-${program})
endforeach()

install(DIRECTORY ${LUMENARY_ISSUE_DISKS}/DISK1 ${LUMENARY_ISSUE_DISKS}/DISK2 DESTINATION share/lumenary/issue)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/callzone/ DESTINATION share/lumenary/callzone)
install(DIRECTORY ${LUMENARY_SYSTEM_DRIVE}/ DESTINATION share/lumenary/system)

# The guide to making an issue, with its example folder.
install(FILES ${CMAKE_SOURCE_DIR}/doc/making-an-issue.md DESTINATION share/doc/lumenary)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/example-issue DESTINATION share/doc/lumenary)
