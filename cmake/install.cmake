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
#   P/share/man/man1/          a manual page for each of them (doc/man)
#   P/share/bash-completion/completions/   their completion (doc/completion)

install(TARGETS lumenary lumenary_make_issue RUNTIME DESTINATION bin)
foreach(program callzone quickjot viewer)
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION bin RENAME lumenary-${program})
  # Stripped as install(TARGETS) strips (cmake --install --strip, and the package).
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/lumenary-${program}\")
  endif()")
endforeach()

install(DIRECTORY ${LUMENARY_ISSUE_DISKS}/DISK1 ${LUMENARY_ISSUE_DISKS}/DISK2 DESTINATION share/lumenary/issue)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/callzone/ DESTINATION share/lumenary/callzone)
install(DIRECTORY ${LUMENARY_SYSTEM_DRIVE}/ DESTINATION share/lumenary/system)

# The guide to making an issue, with its example folder.
install(FILES ${CMAKE_SOURCE_DIR}/doc/making-an-issue.md DESTINATION share/doc/lumenary)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/doc/example-issue DESTINATION share/doc/lumenary)

foreach(page IN LISTS LUMENARY_MAN_PAGES)
  install(FILES ${LUMENARY_MAN_DIR}/${page}.1.gz DESTINATION share/man/man1)
  # bash-completion loads a command's completion by the command's name.
  install(FILES ${LUMENARY_COMPLETION} DESTINATION share/bash-completion/completions RENAME ${page})
endforeach()

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME lumenary)
set(CPACK_PACKAGE_VENDOR "Lumenary")
set(CPACK_PACKAGE_CONTACT "Lumenary <lumenary@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "issue 12 of a 1992 disk magazine, in a small PC of its own in the terminal")
set(CPACK_PACKAGE_DESCRIPTION "The menu, the articles, the telephone-code and time-zone lookup, the resident
notepad, the article reader and the installer of a 1992 disk magazine issue,
run in the terminal as their users knew them; and lumenary-make-issue, which
makes an issue's disks from a folder of texts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# A package carries no debugging information (the build keeps it).
set(CPACK_STRIP_FILES ON)
# The run-time libraries (libvterm's among them) as dpkg-shlibdeps finds them in the executables.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
