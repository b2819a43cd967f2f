# The compiler and linker flags of the build, in two kinds:
#
# - Warnings belong to each target: velorin_warnings(TARGET...) gives the
#   targets it names -Wall -Wextra -Wpedantic, and -Werror under
#   VELORIN_WERROR. Every compiled target of the tree calls it, and
#   velorin_check_warnings(), run once at the end of the configuration, stops
#   a target that was left out. The warnings stay the tree's own: a program
#   built on the installed libraries gets none of them.
# - Flags that change the code itself apply to the whole tree, so that the
#   libraries and every program linked from them agree: the sanitizers
#   (VELORIN_SANITIZE), libFuzzer's coverage (VELORIN_FUZZ) and Debian's
#   hardening (VELORIN_HARDENING). Debian's set brings a few warnings of its
#   own (-Wformat -Werror=format-security, -Wdate-time), which then apply to
#   the whole tree as well.
include_guard(GLOBAL)

option(VELORIN_WERROR "Treat compiler warnings as errors" OFF)
option(VELORIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELORIN_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)
option(VELORIN_HARDENING
  "Compile and link with Debian's hardening flags (dpkg-buildflags) when dpkg-dev is installed" ON)

function(velorin_warnings)
  foreach(target IN LISTS ARGN)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(VELORIN_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
    set_property(TARGET ${target} PROPERTY VELORIN_WARNINGS ON)
  endforeach()
endfunction()

# Every target that compiles sources, in dir and the folders below it.
function(velorin_compiled_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    velorin_compiled_targets(${subdirectory} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(velorin_check_warnings)
  velorin_compiled_targets(${PROJECT_SOURCE_DIR} targets)
  set(missing "")
  foreach(target IN LISTS targets)
    get_target_property(warned ${target} VELORIN_WARNINGS)
    if(NOT warned)
      list(APPEND missing ${target})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(FATAL_ERROR "velorin_warnings() was not called for: ${missing}")
  endif()
endfunction()

if(VELORIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VELORIN_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz targets get its main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Debian's build flags with every hardening feature on: fortified functions,
# the strong stack protector, full RELRO with immediate binding, and PIE,
# which the compilers of Debian give by default (dpkg-buildflags then adds
# nothing for it). What the package ships is built this way, the libraries
# included, since the converter carries their code. The build type keeps the
# choice of optimisation and debug information, so Debian's -O and -g are
# left out, and so are its path maps, which would only make the debug
# information name the sources relative to the folder cmake ran in.
# Fortified functions need an optimising build: glibc warns otherwise. The
# sanitizers have run-time checks of their own and are built without it.
# VELORIN_HARDENED tells the rest of the build whether the flags are on.
set(VELORIN_HARDENED OFF)
if(VELORIN_HARDENING AND NOT VELORIN_SANITIZE AND NOT VELORIN_FUZZ)
  find_program(VELORIN_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELORIN_DPKG_BUILDFLAGS)
    set(velorin_hardening_shown "")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env
          "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
          ${VELORIN_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${VELORIN_DPKG_BUILDFLAGS} --get ${kind} failed (${status})")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      foreach(flag IN LISTS flags)
        if(flag MATCHES "^-(O|g)" OR flag MATCHES "^-f[a-z]+-prefix-map=")
          continue()
        endif()
        list(APPEND velorin_hardening_shown ${flag})
        if(kind STREQUAL "LDFLAGS")
          add_link_options(${flag})
        elseif(flag MATCHES "^-D_FORTIFY_SOURCE")
          list(APPEND velorin_hardening_shown "(optimising builds only)")
          add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:${flag}>)
        else()
          add_compile_options(${flag})
        endif()
      endforeach()
    endforeach()
    set(VELORIN_HARDENED ON)
    list(JOIN velorin_hardening_shown " " velorin_hardening_shown)
    message(STATUS "Hardened with Debian's build flags: ${velorin_hardening_shown}")
  else()
    message(STATUS "dpkg-buildflags not found (dpkg-dev): built without Debian's hardening flags")
  endif()
endif()
