# The layering rule, checked on the includes: every header or source of a
# layer includes directly only its own headers, the headers of the layers it
# may call, and the system headers it may use. Run as a script:
#
#   cmake -DSOURCE_DIR=<tree> [-DLIBRARY_DIRS=<folders>] [-DEXPECTED=<file>]
#         -P check-layering.cmake
#
# It fails naming every include that breaks the rule. LIBRARY_DIRS (the
# top CMakeLists' list of library folders) makes it also fail on a folder
# that belongs to no layer, and on a header folder (include/NAME/) that its
# layer does not list as its own, either of which would otherwise slip past.
# With EXPECTED it checks itself on a made-up tree instead: it succeeds when
# it finds exactly the breaches listed there, one "FILE: <HEADER>" a line.
cmake_minimum_required(VERSION 3.25)

# The layers, from the bottom up, and what each may include:
#   folders    its source folders (include/ and src/ below them)
#   own        its public headers: folders below include/
#   may call   the layers whose headers it may include, and single headers
#              of a layer it may call only in part
#   system     C: the C library and POSIX only (<x.h>, <sys/x.h>, <cstdio>...);
#              C++: the C++ standard library too
# Quoted includes are private headers: each must name a file in one of the
# layer's own folders.
set(LAYERS
  # layer           | folders                           | own                                     | may call                                 | system
  "core base        | libcorvane_core_base              | corvane.core/                           |                                          | C"
  "core threads     | libcorvane_core_threads           | corvane.core.threads/                   | core base                                | C"
  "core containers  | libcorvane_core_adt_std           | corvane.core.adt/ corvane.core.adt.std/ | core base                                | C"
  "core I/O         | libcorvane_core_io                | corvane.core.io/                        | core base, core containers               | C"
  "object base      | libcorvane_base                   | corvane/                                | core base, core threads, core containers | C++"
  "object containers| libcorvane_adt libcorvane_adt_std | corvane.adt/ corvane.adt.std/           | object base, core containers             | C++"
  # A stream's formatted write is made with the core's character strings,
  # which the writers' repair of malformed bytes (MalformedBytes) and the
  # path also use; the readers split lines and the writers test their text
  # with the core's block searches.
  "object I/O       | libcorvane_io                     | corvane.io/ corvane.io.exceptions/ corvane.security.exceptions/
                                                                                                  | object base, object containers, core I/O, corvane.core/CharString.h, corvane.core/Bytes.h
                                                                                                                                             | C++"
  "document model   | libvelorin                        | velorin/                                | object base, object containers, object I/O, corvane.core/CharString.h
                                                                                                                                             | C++"
  "command          | velorin                           |                                         | document model, object base, object containers, object I/O, corvane.core/CharString.h
                                                                                                                                             | C++"
)

# The C++ names of the C library's headers, which a C-only layer may use.
set(C_LIBRARY_HEADERS cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath
  csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR names the tree to check")
endif()
cmake_path(SET SOURCE_DIR NORMALIZE "${SOURCE_DIR}")

# Reads the table into layer_<n>_{name,folders,own,may,system}, n in
# layer_numbers; "may" becomes the header folders and headers themselves.
set(layer_numbers "")
set(number 0)
foreach(row IN LISTS LAYERS)
  string(REPLACE "|" ";" cells "${row}")
  list(LENGTH cells count)
  if(NOT count EQUAL 5)
    message(FATAL_ERROR "a row of the layer table has ${count} cells, not 5: ${row}")
  endif()
  list(TRANSFORM cells STRIP)
  list(GET cells 0 layer_${number}_name)
  foreach(field folders:1 own:2 system:4)
    string(REPLACE ":" ";" field "${field}")
    list(GET field 0 key)
    list(GET field 1 index)
    list(GET cells ${index} cell)
    separate_arguments(cell UNIX_COMMAND "${cell}")
    set(layer_${number}_${key} "${cell}")
  endforeach()
  list(GET cells 3 layer_${number}_calls)
  if(NOT layer_${number}_system MATCHES "^(C|C\\+\\+)$")
    message(FATAL_ERROR "layer ${layer_${number}_name}: system is C or C++, not '${layer_${number}_system}'")
  endif()
  list(APPEND layer_numbers ${number})
  math(EXPR number "${number} + 1")
endforeach()
foreach(number IN LISTS layer_numbers)
  string(REGEX REPLACE "[ \t\n]*,[ \t\n]*" ";" calls "${layer_${number}_calls}")
  set(layer_${number}_may "")
  foreach(called IN LISTS calls)
    if(called STREQUAL "")
      continue()
    elseif(called MATCHES "\\.h$")
      list(APPEND layer_${number}_may "${called}")
      continue()
    endif()
    set(known FALSE)
    foreach(other IN LISTS layer_numbers)
      if(layer_${other}_name STREQUAL called)
        list(APPEND layer_${number}_may ${layer_${other}_own})
        set(known TRUE)
      endif()
    endforeach()
    if(NOT known)
      message(FATAL_ERROR "layer ${layer_${number}_name} may call '${called}', which is no layer of the table")
    endif()
  endforeach()
endforeach()

set(problems "")
set(breaches "")

# The layer that owns the header folder or header name, or "" for none.
function(owner_of header out)
  set(${out} "" PARENT_SCOPE)
  foreach(number IN LISTS layer_numbers)
    foreach(prefix IN LISTS layer_${number}_own)
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(${out} "${layer_${number}_name}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
endfunction()

# True when header matches one of the entries (folders or single headers).
function(matches_any header entries out)
  set(${out} FALSE PARENT_SCOPE)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "/$")
      string(FIND "${header}" "${entry}" at)
      if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
    elseif(header STREQUAL entry)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

foreach(number IN LISTS layer_numbers)
  set(name "${layer_${number}_name}")
  set(folders ${layer_${number}_folders})
  set(allowed ${layer_${number}_own} ${layer_${number}_may})

  set(roots "")
  set(files "")
  foreach(folder IN LISTS folders)
    set(root "${SOURCE_DIR}/${folder}")
    list(APPEND roots "${root}")
    if(NOT IS_DIRECTORY "${root}")
      if(NOT EXPECTED)
        list(APPEND problems "the table names the folder ${folder} of the ${name} layer, which is missing")
      endif()
      continue()
    endif()
    file(GLOB_RECURSE found LIST_DIRECTORIES false
      "${root}/*.h" "${root}/*.hpp" "${root}/*.inl" "${root}/*.c" "${root}/*.cc" "${root}/*.cpp")
    list(APPEND files ${found})
    # Every public header folder is one of the layer's own.
    if(NOT EXPECTED AND IS_DIRECTORY "${root}/include")
      file(GLOB published LIST_DIRECTORIES true RELATIVE "${root}/include" "${root}/include/*")
      foreach(sub IN LISTS published)
        if(IS_DIRECTORY "${root}/include/${sub}" AND NOT "${sub}/" IN_LIST layer_${number}_own)
          list(APPEND problems
            "${folder}/include/${sub}/ is not listed among the headers of the ${name} layer")
        endif()
      endforeach()
    endif()
  endforeach()
  list(SORT files)

  foreach(file IN LISTS files)
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quote "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      if(quote STREQUAL "\"")
        # A private header, found beside the file; one that is not there is
        # looked for as <header> would be.
        get_filename_component(here "${file}" DIRECTORY)
        cmake_path(SET target NORMALIZE "${here}/${header}")
        if(EXISTS "${target}")
          set(inside FALSE)
          foreach(root IN LISTS roots)
            cmake_path(IS_PREFIX root "${target}" NORMALIZE prefixed)
            if(prefixed)
              set(inside TRUE)
            endif()
          endforeach()
          if(NOT inside)
            file(RELATIVE_PATH reached "${SOURCE_DIR}" "${target}")
            list(APPEND breaches "${shown}: \"${header}\"")
            list(APPEND problems
              "${shown}: the ${name} layer includes \"${header}\" (${reached}), a file outside its own folders")
          endif()
          continue()
        endif()
      endif()
      owner_of("${header}" owner)
      if(owner)
        matches_any("${header}" "${allowed}" ok)
        if(NOT ok)
          list(APPEND breaches "${shown}: <${header}>")
          list(APPEND problems
            "${shown}: the ${name} layer includes <${header}>, a header of the ${owner} layer, which it may not call")
        endif()
      elseif(layer_${number}_system STREQUAL "C")
        if(NOT header MATCHES "\\.h$" AND NOT header IN_LIST C_LIBRARY_HEADERS)
          list(APPEND breaches "${shown}: <${header}>")
          list(APPEND problems
            "${shown}: the ${name} layer includes <${header}>; it may use the C library and POSIX only")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(EXPECTED)
  # The self-check: exactly the breaches the made-up tree holds.
  file(STRINGS "${EXPECTED}" expected)
  list(SORT expected)
  list(SORT breaches)
  if(NOT breaches STREQUAL expected)
    list(JOIN expected "\n  " expected_text)
    list(JOIN breaches "\n  " found_text)
    message(FATAL_ERROR "the check found other breaches than expected in ${SOURCE_DIR}\n"
      "expected:\n  ${expected_text}\nfound:\n  ${found_text}")
  endif()
  list(LENGTH breaches count)
  message(STATUS "the check found the ${count} expected breaches of ${SOURCE_DIR}, and no other")
  return()
endif()

if(DEFINED LIBRARY_DIRS)
  set(listed "")
  foreach(number IN LISTS layer_numbers)
    list(APPEND listed ${layer_${number}_folders})
  endforeach()
  foreach(folder IN LISTS LIBRARY_DIRS)
    if(NOT folder IN_LIST listed)
      list(APPEND problems "the library folder ${folder} belongs to no layer of the table")
    endif()
  endforeach()
endif()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "the layering rule is broken:\n  ${text}")
endif()
message(STATUS "every include of ${SOURCE_DIR} keeps to the layering rule")
