# Keeps the list of files that `make install` put in place and removes them
# again for `make uninstall`. Run as a script:
#
#   cmake -DACTION=record -DMANIFEST=<build>/install_manifest.txt
#         -DRECORD=<file> [-DDESTDIR=<dir>] -P InstalledFiles.cmake
#   cmake -DACTION=remove -DRECORD=<file> -P InstalledFiles.cmake
#
# The record is separate from CMake's install_manifest.txt because every
# install of the build tree, a CPack run included, overwrites that manifest
# with its own paths; the record only grows through `make install`. Each
# line of the record is an absolute path with DESTDIR already in front, so
# removing needs no prefix. A removed record means nothing is installed.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED RECORD)
  message(FATAL_ERROR "RECORD names the file of installed paths")
endif()

if(ACTION STREQUAL "record")
  if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "no install manifest at ${MANIFEST}")
  endif()
  file(STRINGS "${MANIFEST}" installed)
  if(EXISTS "${RECORD}")
    file(STRINGS "${RECORD}" recorded)
  else()
    set(recorded "")
  endif()
  foreach(path IN LISTS installed)
    list(APPEND recorded "${DESTDIR}${path}")
  endforeach()
  list(REMOVE_DUPLICATES recorded)
  list(JOIN recorded "\n" text)
  file(WRITE "${RECORD}" "${text}\n")
elseif(ACTION STREQUAL "remove")
  if(NOT EXISTS "${RECORD}")
    message(STATUS "Nothing to uninstall: no record at ${RECORD}")
    return()
  endif()
  file(STRINGS "${RECORD}" recorded)
  set(failed "")
  foreach(path IN LISTS recorded)
    # A link whose target went first is dangling; EXISTS would miss it.
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(STATUS "Removing: ${path}")
      file(REMOVE "${path}")
      if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        list(APPEND failed "${path}")
      endif()
    endif()
  endforeach()
  if(failed)
    list(JOIN failed "\n  " text)
    message(FATAL_ERROR "Could not remove:\n  ${text}")
  endif()
  file(REMOVE "${RECORD}")
else()
  message(FATAL_ERROR "ACTION is record or remove")
endif()
