# Run by CPack on the staged install, just before the .deb is made: gives it the forms Debian
# expects. Manual pages and the changelog are compressed with gzip -9n, whose header holds no
# name and no time, so the same sources give the same package; the licence becomes the
# machine-readable copyright file and is not shipped a second time as LICENSE.
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(docdir ${root}/${CPACK_VOLKRA_DOCDIR})

function(compress_in_place file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${file}")
  endif()
endfunction()

# CPack has stripped the programs of their symbols; as Debian's own tools do, the compiler's
# .comment and .note sections go too, which nothing reads at run time.
file(GLOB programs ${root}/${CPACK_VOLKRA_BINDIR}/*)
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_VOLKRA_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CPACK_VOLKRA_STRIP} could not strip ${program}")
  endif()
endforeach()

file(GLOB manual_pages ${root}/${CPACK_VOLKRA_MANDIR}/man*/*)
foreach(page ${manual_pages})
  compress_in_place(${page})
endforeach()

# A native package: its changelog is changelog.gz, and its newest entry must be this version.
file(STRINGS ${CPACK_VOLKRA_CHANGELOG_FILE} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^${CPACK_PACKAGE_NAME} \\(${CPACK_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "the newest entry of ${CPACK_VOLKRA_CHANGELOG_FILE} is not version "
                      "${CPACK_PACKAGE_VERSION}: ${newest_entry}")
endif()
configure_file(${CPACK_VOLKRA_CHANGELOG_FILE} ${docdir}/changelog COPYONLY)
compress_in_place(${docdir}/changelog)

# The licence text below its copyright line becomes the licence paragraph of the copyright
# file: each line indented by one space, the empty line between paragraphs written as " .".
file(READ ${CPACK_VOLKRA_LICENSE_FILE} licence)
string(REGEX MATCH "Copyright [^\n]*" copyright_line "${licence}")
if(copyright_line STREQUAL "")
  message(FATAL_ERROR "${CPACK_VOLKRA_LICENSE_FILE} has no copyright line")
endif()
string(FIND "${licence}" "${copyright_line}" copyright_at)
string(LENGTH "${copyright_line}" copyright_length)
math(EXPR terms_at "${copyright_at} + ${copyright_length}")
string(SUBSTRING "${licence}" ${terms_at} -1 terms)
string(STRIP "${terms}" terms)
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
string(REGEX REPLACE "^Copyright (\\(c\\) )?" "" copyright_holders "${copyright_line}")
file(WRITE ${docdir}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${CPACK_PACKAGE_NAME}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${copyright_holders}\n"
     "License: Expat\n"
     " ${terms}\n")
file(REMOVE ${docdir}/LICENSE)
